#include "ecs/GenericListIterator.h"

namespace ecs {

// One class for every element type: the type parameter does not exist at run time.
const lang::Class& genericListIteratorClass() {
    static const lang::Class& cls = lang::Class::declare("ecs.GenericListIterator", &lang::Object::staticClass());
    return cls;
}

namespace {
[[maybe_unused]] const lang::Class& s_registered = genericListIteratorClass();
}

} // namespace ecs
