/*
 * Declares the single run-time class under which the pool variants of the different listener types
 * are registered.
 */
#include "ecs/signals/ListenerNodePool.h"

namespace ecs::signals {

const lang::Class& listenerNodePoolClass() {
    static const lang::Class& cls = lang::Class::declare("ecs.signals.ListenerNodePool", &lang::Object::staticClass());
    return cls;
}

namespace {
// Declares the class during static initialisation, even if no pool has been used.
[[maybe_unused]] const lang::Class& s_registered = listenerNodePoolClass();
}

} // namespace ecs::signals
