#include "ecs/signals/Signal0.h"

LANG_REGISTER(ecs::signals::Signal0, "ecs.signals.Signal0", ecs::signals::SignalBase<lang::Function<void()>>,
              [](auto& c) {
                  c.constructor()
                      .template field<&ecs::signals::Signal0::numListeners>("numListeners")
                      .template field<&ecs::signals::Signal0::dispatching>("dispatching")
                      .template method<&ecs::signals::Signal0::dispatch>("dispatch")
                      .template method<&ecs::signals::Signal0::removeAll>("removeAll");
              })
