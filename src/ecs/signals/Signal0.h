// ecs/signals/Signal0.h
#pragma once

#include "ecs/signals/SignalBase.h"
#include "lang/Function.h"

namespace ecs::signals {

// A signal whose listeners take no argument.
class Signal0 final : public SignalBase<lang::Function<void()>> {
    LANG_CLASS(Signal0)
    using Listener = lang::Function<void()>;

    void dispatch() { dispatchWith(); }
};

} // namespace ecs::signals
