// lang/CallSite.cpp
#include "lang/CallSite.h"

#include <utility>
#include "lang/Error.h"

namespace lang {

// Does the searching half of a by-name access: refresh looks up both the method and the field of
// the name, and later accesses on that class reuse the pointers. When a name has both, call
// prefers the method while tryGet prefers the field. A null target throws before either pointer is
// used.
void CallSite::throwNullTarget() {
    throw Error(kNullFunctionPointer);
}

void CallSite::refresh(const Class& cls) {
    m_class = &cls;
    m_method = cls.findMethod(m_name);
    m_field = cls.findField(m_name);
}

Dynamic CallSite::call(Object* target, DynamicArgs args) {
    resolveFor(target);
    if (m_method) {
        return m_method->call(m_method->isStatic ? nullptr : target, args);
    }
    // A field holding a function value is called like a method.
    if (m_field) {
        return m_field->get(*target).asFunction()(args);
    }
    throw Error(kNullFunctionPointer);
}

Dynamic CallSite::get(const Object* target) {
    if (auto value = tryGet(target)) {
        return *std::move(value);
    }
    throw Error(kNullFunctionPointer);
}

std::optional<Dynamic> CallSite::tryGet(const Object* target) {
    // Must run first, since it may replace m_field and m_method.
    const Class& cls = resolveFor(target);
    if (m_field) {
        return m_field->get(*target);
    }
    if (!m_method) {
        return std::nullopt;
    }
    return cls.getField(*target, m_name); // the method bound to its instance
}

} // namespace lang
