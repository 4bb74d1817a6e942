#include "ecs/signals/Signal2.h"

namespace ecs::signals {

// One class for every pair of argument types: the type parameters do not exist at run time.
const lang::Class& signal2Class() {
    static const lang::Class& cls = lang::Class::declare("ecs.signals.Signal2", &signalBaseClass());
    return cls;
}

namespace {
[[maybe_unused]] const lang::Class& s_registered = signal2Class();
}

} // namespace ecs::signals
