// lang/CallSite.h
#pragma once

#include <optional>
#include <string>
#include "lang/Class.h"

namespace lang {

// A by-name member access kept at the place that makes it: it remembers the member it found for
// the last class it saw, so a call repeated every frame on objects of one class searches once.
class CallSite {
public:
    explicit CallSite(std::string name)
        : m_name(std::move(name)) {}

    // Calls the method; a null target or a missing method is "Null Function Pointer".
    Dynamic call(Object* target, DynamicArgs args = {});
    template <class... A>
    Dynamic operator()(Object* target, const A&... args) {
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
    const Class& resolveFor(const Object* target);

    std::string m_name;
    const Class* m_class = nullptr;
    const Class::Method* m_method = nullptr;
    const Class::Field* m_field = nullptr;
};

} // namespace lang
