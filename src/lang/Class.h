// lang/Class.h
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>
#include "lang/Dynamic.h"

namespace lang {

class Object;

// One registered class: its dotted name, its base, its factories and the members reachable by
// name. The registry owns every Class for the life of the program.
class Class final {
public:
    using Factory = Object* (*)();
    using Getter = Dynamic (*)(const Object&);
    using Setter = void (*)(Object&, const Dynamic&);
    using Invoker = Dynamic (*)(Object*, DynamicArgs); // null target for class-level members
    // Stores an object already checked against refClass into a Ref field, without a Dynamic.
    using RefSetter = void (*)(Object&, Object*);
    // A typed caller, cast back to Dynamic (*)(Object*, const Args&...) by those that know Args.
    using Direct = void (*)();

    struct Field {
        std::string name;
        Getter get = nullptr;
        Setter set = nullptr;
        bool isStatic = false;
        // For a Ref<T> field: the slot written directly, and T's class for the cast check.
        RefSetter setRef = nullptr;
        const Class& (*refClass)() = nullptr;
    };
    struct Method {
        std::string name;
        Invoker call = nullptr;
        bool isStatic = false;
        Direct direct = nullptr;
        const std::type_info* signature = nullptr; // of direct's arguments, as void(Args...)
    };

    Class(std::string name, const Class* base);
    Class(const Class&) = delete;
    Class& operator=(const Class&) = delete;

    const std::string& name() const { return m_name; }
    const std::string& toString() const { return m_name; }
    const Class* base() const { return m_base; }

    // A new instance with every constructor default; "Class X has no constructor" otherwise.
    Ref<Object> createInstance() const;
    // A new instance whose fields are all null, made without constructor arguments.
    Ref<Object> createEmptyInstance() const;

    bool isInstance(const Object* object) const;
    bool isSameOrSubclassOf(const Class& other) const;

    // A bit of its own for each of the first 64 classes used as a class-keyed map key, so that a
    // map can tell which classes it holds without searching; 0 for the classes after those.
    uint64_t keyBit() const {
        if (m_keyIndex < 0) {
            assignKeyIndex();
        }
        return m_keyIndex < 64 ? uint64_t{1} << m_keyIndex : 0;
    }

    // Searches this class and its bases; null when absent. Lookups are cached per class.
    const Field* findField(std::string_view name) const;
    const Method* findMethod(std::string_view name) const;
    // This class's own fields, in registration order (bases not included).
    const std::vector<Field>& fields() const { return m_fields; }

    // By-name access on an instance; a missing member is "Null Function Pointer".
    Dynamic getField(const Object& target, std::string_view name) const;
    void setField(Object& target, std::string_view name, const Dynamic& value) const;
    Dynamic callMethod(Object* target, std::string_view name, DynamicArgs args) const;
    // Class-level data by name, without an instance.
    Dynamic getStaticField(std::string_view name) const;
    void setStaticField(std::string_view name, const Dynamic& value) const;

    // The registered class of a dotted name, or null.
    static const Class* resolve(std::string_view name);

    // Used by the registration macros.
    void setFactories(Factory create, Factory createEmpty);
    void addField(Field field);
    void addMethod(Method method);
    static Class& declare(std::string name, const Class* base);
    // The class of one instantiation of a class template whose instantiations share `canonical`:
    // same name, `canonical` as its base, and that instantiation's by-name members. resolve()
    // still gives the canonical class.
    static Class& declareVariant(const Class& canonical);

private:
    std::string m_name;
    const Class* m_base;
    void assignKeyIndex() const;

    Factory m_create = nullptr;
    Factory m_createEmpty = nullptr;
    std::vector<Field> m_fields;
    std::vector<Method> m_methods;
    mutable std::unordered_map<std::string, const Field*> m_fieldCache;
    mutable std::unordered_map<std::string, const Method*> m_methodCache;
    mutable int32_t m_keyIndex = -1;
};

template <class T>
Ref<T> Dynamic::as() const {
    Object* object = asObject();
    if (!object) {
        return nullptr;
    }
    if (!T::staticClass().isInstance(object)) {
        throw Error(kInvalidCast);
    }
    return Ref<T>(static_cast<T*>(object));
}

} // namespace lang
