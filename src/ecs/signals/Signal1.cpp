#include "ecs/signals/Signal1.h"

namespace ecs::signals {

// One class for every argument type: the type parameter does not exist at run time.
const lang::Class& signal1Class() {
    static const lang::Class& cls = lang::Class::declare("ecs.signals.Signal1", &signalBaseClass());
    return cls;
}

namespace {
[[maybe_unused]] const lang::Class& s_registered = signal1Class();
}

} // namespace ecs::signals
