/*
 * Declares the single run-time class that stands for SignalBase whatever its Listener type, at
 * start-up through s_registered.
 */
#include "ecs/signals/SignalBase.h"

namespace ecs::signals {

const lang::Class& signalBaseClass() {
    static const lang::Class& cls = lang::Class::declare("ecs.signals.SignalBase", &lang::Object::staticClass());
    return cls;
}

namespace {
[[maybe_unused]] const lang::Class& s_registered = signalBaseClass();
}

} // namespace ecs::signals
