// lang/CallSite.h
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include "lang/Class.h"
#include "lang/Object.h"

namespace lang {

// A by-name member access kept at the place that makes it: it remembers the member it found for
// the last class it saw, so a call repeated every frame on objects of one class searches once.
// A call whose argument types are exactly the method's goes straight to it, with no Dynamic.
class CallSite {
public:
    explicit CallSite(std::string name)
        : m_name(std::move(name)) {}

    // Calls the method; a null target or a missing method is "Null Function Pointer".
    Dynamic call(Object* target, DynamicArgs args = {});
    template <class... A>
    Dynamic operator()(Object* target, const A&... args) {
        resolveFor(target);
        // An array or function argument would match a pointer parameter by its adjusted type
        // while being passed as itself: those take the way through Dynamic.
        if constexpr (((!std::is_array_v<A> && !std::is_function_v<A>)&&...)) {
            const std::type_info& wanted = typeid(void(A...));
            if (m_method && m_method->direct && (m_method->signature == &wanted || *m_method->signature == wanted)) {
                auto direct = reinterpret_cast<Dynamic (*)(Object*, const A&...)>(m_method->direct);
                return direct(m_method->isStatic ? nullptr : target, args...);
            }
        }
        if constexpr (sizeof...(A) == 0) {
            return call(target);
        } else {
            const Dynamic values[] = {Dynamic(args)...};
            return call(target, values);
        }
    }

    // Reads the field (or the bound method) of that name; a missing one is "Null Function Pointer".
    Dynamic get(const Object* target);
    // The same, with nothing for a class that has no member of that name.
    std::optional<Dynamic> tryGet(const Object* target);

    const std::string& name() const { return m_name; }

private:
    // The target's class, with the members of that name looked up when the class changes.
    const Class& resolveFor(const Object* target) {
        if (!target) {
            throwNullTarget();
        }
        const Class& cls = target->getClass();
        if (&cls != m_class) {
            refresh(cls);
        }
        return cls;
    }
    [[noreturn]] static void throwNullTarget();
    void refresh(const Class& cls);

    std::string m_name;
    const Class* m_class = nullptr;
    const Class::Method* m_method = nullptr;
    const Class::Field* m_field = nullptr;
};

} // namespace lang
