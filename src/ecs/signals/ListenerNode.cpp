/*
 * Declares the single run-time class under which the entry variants of the different listener
 * types are registered.
 */
#include "ecs/signals/ListenerNode.h"

namespace ecs::signals {

const lang::Class& listenerNodeClass() {
    static const lang::Class& cls = lang::Class::declare("ecs.signals.ListenerNode", &lang::Object::staticClass());
    return cls;
}

namespace {
// Declares the class during static initialisation, without waiting for a variant to ask for it.
[[maybe_unused]] const lang::Class& s_registered = listenerNodeClass();
}

} // namespace ecs::signals
