/*
 * Sets up the countdown and rewinds it: the constructor and reset() both load timeRemaining from
 * maxTime.
 */
#include "game/components/CountdownGameStartState.h"

#include <utility>

namespace com::dravik::zantrovel::components {

// timeRemaining is declared first and so is initialised first; it reads the parameter maxTime, not
// the member of that name, which is still unset then.
CountdownGameStartState::CountdownGameStartState(lang::Ref<graphics::CountdownGameStartView> view, int32_t maxTime)
    : timeRemaining(maxTime)
    , view(std::move(view))
    , maxTime(maxTime) {}

// A changed maxTime takes effect here; the view stays.
void CountdownGameStartState::reset() {
    timeRemaining = maxTime;
}

} // namespace com::dravik::zantrovel::components

using com::dravik::zantrovel::components::CountdownGameStartState;

LANG_REGISTER(CountdownGameStartState, "com.dravik.zantrovel.components.CountdownGameStartState", lang::Object,
              [](auto& c) {
                  c.constructor()
                      .template field<&CountdownGameStartState::timeRemaining>("timeRemaining")
                      .template field<&CountdownGameStartState::view>("view")
                      .template field<&CountdownGameStartState::maxTime>("maxTime")
                      .template method<&CountdownGameStartState::reset>("reset");
              })
