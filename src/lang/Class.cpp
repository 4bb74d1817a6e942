// lang/Class.cpp
#include "lang/Class.h"

#include <cassert>
#include "lang/Error.h"
#include "lang/Object.h"

namespace lang {

namespace {

// Holds the registry of classes and the by-name access built on it. declare enters a class under
// its name, the add and set calls fill it, and resolve finds it again. A member lookup walks from
// a class up through its bases and is remembered in the class it started from; reads, writes and
// calls then go through the function pointers of the member found. Adding a member clears only
// that class's own cache, so a base needs its members before a subclass is searched.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>()(text); }
};

using Registry = std::unordered_map<std::string, std::unique_ptr<Class>, NameHash, std::equal_to<>>;

Registry& registry() {
    // Built on the first call, so code that registers classes before main finds it ready whatever
    // the order of files.
    static Registry classes;
    return classes;
}

template <class Member, class Cache>
const Member* findCached(const Class* cls, std::string_view name, Cache& cache,
                         const std::vector<Member>& (*members)(const Class&)) {
    if (auto hit = cache.find(std::string(name)); hit != cache.end()) {
        return hit->second;
    }
    const Member* found = nullptr;
    // The nearest class wins: a member of a subclass hides one of the same name in a base, because
    // the walk stops at the first hit.
    for (const Class* c = cls; c && !found; c = c->base()) {
        for (const Member& member : members(*c)) {
            if (member.name == name) {
                found = &member;
                break;
            }
        }
    }
    // A miss is stored too, as null, so asking again for an absent name does not repeat the walk.
    cache.emplace(std::string(name), found);
    return found;
}

} // namespace

Class::Class(std::string name, const Class* base)
    : m_name(std::move(name))
    , m_base(base) {}

Class& Class::declare(std::string name, const Class* base) {
    Registry& classes = registry();
    auto found = classes.find(name);
    if (found != classes.end()) {
        // A repeated name gives back the existing class, so the base passed the second time is
        // only compared, never stored.
        assert(found->second->m_base == base && "one class name registered twice");
        return *found->second;
    }
    auto cls = std::make_unique<Class>(name, base);
    Class& result = *cls;
    // The map owns the class through a pointer, so the reference taken above stays good when the
    // map rehashes.
    classes.emplace(std::move(name), std::move(cls));
    return result;
}

Class& Class::declareVariant(const Class& canonical) {
    static std::vector<std::unique_ptr<Class>> variants;
    // With the canonical class as base, an object of a variant passes isInstance on the canonical
    // class after one step up.
    variants.push_back(std::make_unique<Class>(canonical.name(), &canonical));
    return *variants.back();
}

const Class* Class::resolve(std::string_view name) {
    Registry& classes = registry();
    auto found = classes.find(name);
    return found == classes.end() ? nullptr : found->second.get();
}

void Class::setFactories(Factory create, Factory createEmpty) {
    m_create = create;
    m_createEmpty = createEmpty;
}

void Class::addField(Field field) {
    m_fields.push_back(std::move(field));
    // push_back may move the fields and leave cached pointers dangling, and a name cached as
    // missing may now exist.
    m_fieldCache.clear();
}

void Class::addMethod(Method method) {
    m_methods.push_back(std::move(method));
    m_methodCache.clear();
}

Ref<Object> Class::createInstance() const {
    if (!m_create) {
        throw Error("Class " + m_name + " has no constructor");
    }
    return Ref<Object>(m_create());
}

Ref<Object> Class::createEmptyInstance() const {
    if (!m_createEmpty) {
        throw Error("Class " + m_name + " has no constructor");
    }
    return Ref<Object>(m_createEmpty());
}

bool Class::isSameOrSubclassOf(const Class& other) const {
    for (const Class* c = this; c; c = c->m_base) {
        // Classes are compared by address, not by name, so a variant and its canonical class stay
        // distinct.
        if (c == &other) {
            return true;
        }
    }
    return false;
}

void Class::assignKeyIndex() const {
    static int32_t s_next = 0;
    // Numbers follow the order of first use, not of registration: the third class asked gets 2,
    // and so keyBit 4.
    m_keyIndex = s_next++;
}

bool Class::isInstance(const Object* object) const {
    return object && object->getClass().isSameOrSubclassOf(*this);
}

const Class::Field* Class::findField(std::string_view name) const {
    return findCached<Field>(this, name, m_fieldCache,
                             [](const Class& c) -> const std::vector<Field>& { return c.m_fields; });
}

const Class::Method* Class::findMethod(std::string_view name) const {
    return findCached<Method>(this, name, m_methodCache,
                              [](const Class& c) -> const std::vector<Method>& { return c.m_methods; });
}

Dynamic Class::getField(const Object& target, std::string_view name) const {
    if (const Field* field = findField(name)) {
        return field->get(target);
    }
    // A method read as a field is the method bound to its instance.
    if (const Method* method = findMethod(name)) {
        // The captured Ref keeps the instance alive for as long as the function value exists, even
        // if the caller drops it.
        Ref<Object> self(const_cast<Object*>(&target));
        Invoker call = method->call;
        return DynamicFunction::fromCallable([self, call](DynamicArgs args) { return call(self.get(), args); });
    }
    throw Error(kNullFunctionPointer);
}

void Class::setField(Object& target, std::string_view name, const Dynamic& value) const {
    const Field* field = findField(name);
    // A field registered without a setter can be read but not written, and fails like a missing
    // one.
    if (!field || !field->set) {
        throw Error(kNullFunctionPointer);
    }
    field->set(target, value);
}

namespace {
// Stands for the instance that class-level fields do not read.
const Object& noInstance() {
    static const Object none;
    return none;
}
} // namespace

Dynamic Class::getStaticField(std::string_view name) const {
    const Field* field = findField(name);
    // Keeps instance getters away from the placeholder object, which has none of the data they
    // would read.
    if (!field || !field->isStatic) {
        throw Error(kNullFunctionPointer);
    }
    return field->get(noInstance());
}

void Class::setStaticField(std::string_view name, const Dynamic& value) const {
    const Field* field = findField(name);
    if (!field || !field->isStatic || !field->set) {
        throw Error(kNullFunctionPointer);
    }
    field->set(const_cast<Object&>(noInstance()), value);
}

Dynamic Class::callMethod(Object* target, std::string_view name, DynamicArgs args) const {
    // The search starts at this class, not at the target's own, so members added by a subclass are
    // found only when called on that subclass.
    const Method* method = findMethod(name);
    if (!method) {
        throw Error(kNullFunctionPointer);
    }
    return method->call(method->isStatic ? nullptr : target, args);
}

} // namespace lang
