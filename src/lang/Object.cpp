// lang/Object.cpp
#include "lang/Object.h"

#include "lang/Class.h"

namespace lang {

// Declares the root Class once, on first use, with a null base.
const Class& Object::staticClass() {
    static const Class& cls = Class::declare("Object", nullptr);
    return cls;
}

const Class& Object::getClass() const {
    return staticClass();
}

std::string Object::toString() const {
    // getClass is virtual, so an Iterator reads "[object Iterator]".
    return "[object " + getClass().name() + "]";
}

} // namespace lang
