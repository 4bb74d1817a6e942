/*
 * Registers the signal without arguments, adding its own dispatch to the by-name members shared
 * through signalBaseMembers.
 */
#include "ecs/signals/Signal0.h"

LANG_REGISTER(ecs::signals::Signal0, "ecs.signals.Signal0", ecs::signals::SignalBase<lang::Function<void()>>,
              [](auto& c) {
                  ecs::signals::signalBaseMembers(c.constructor());
                  c.template method<&ecs::signals::Signal0::dispatch>("dispatch");
              })
