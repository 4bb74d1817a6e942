// game/components/CountdownGameStartState.h
#pragma once

#include <cstdint>
#include "game/graphics/CountdownGameStartView.h"
#include "lang/Object.h"
#include "lang/Ref.h"
#include "lang/Registration.h"
#include "ecs/Slab.h"

namespace com::dravik::zantrovel::components {

// The game entity's state "COUNTDOWN".
class CountdownGameStartState : public lang::Object {
    LANG_CLASS(CountdownGameStartState)
    ECS_SLAB_ALLOCATED
    explicit CountdownGameStartState(lang::Ref<graphics::CountdownGameStartView> view = nullptr, int32_t maxTime = 4);

    // Restores the full count, 4 when the default maxTime is used.
    virtual void reset();

    // Starts equal to maxTime and holds whole numbers only.
    int32_t timeRemaining;
    // Null when built without arguments.
    lang::Ref<graphics::CountdownGameStartView> view;
    // Kept unchanged by reset(), which copies it into timeRemaining.
    int32_t maxTime;
};

} // namespace com::dravik::zantrovel::components
