// ecs/signals/Signal2.h
#pragma once

#include "ecs/signals/SignalBase.h"
#include "lang/Function.h"

namespace ecs::signals {

const lang::Class& signal2Class();

// A signal whose listeners take two arguments of types A and B.
template <class A, class B>
class Signal2 final : public SignalBase<lang::Function<void(A, B)>> {
    LANG_CLASS(Signal2)
    using Listener = lang::Function<void(A, B)>;

    void dispatch(A first, B second) { this->dispatchWith(first, second); }
};

// Each pair of argument types has its own by-name members below the one class of every Signal2.
template <class A, class B>
const lang::Class& Signal2<A, B>::staticClass() {
    static const lang::Class& cls = lang::detail::registerVariant<Signal2>(signal2Class(), [](auto& c) {
        signalBaseMembers(c.constructor());
        c.template method<&Signal2::dispatch>("dispatch");
    });
    return cls;
}

} // namespace ecs::signals
