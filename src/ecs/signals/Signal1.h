// ecs/signals/Signal1.h
#pragma once

#include "ecs/signals/SignalBase.h"
#include "lang/Function.h"

namespace ecs::signals {

const lang::Class& signal1Class();

// A signal whose listeners take one argument of type T.
template <class T>
class Signal1 final : public SignalBase<lang::Function<void(T)>> {
    LANG_CLASS(Signal1)
    using Listener = lang::Function<void(T)>;

    void dispatch(T value) { this->dispatchWith(value); }
};

// Each argument type has its own by-name members below the one class of every Signal1.
template <class T>
const lang::Class& Signal1<T>::staticClass() {
    static const lang::Class& cls = lang::detail::registerVariant<Signal1>(signal1Class(), [](auto& c) {
        signalBaseMembers(c.constructor());
        c.template method<&Signal1::dispatch>("dispatch");
    });
    return cls;
}

} // namespace ecs::signals
