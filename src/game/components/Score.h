// game/components/Score.h
#pragma once

#include <cstdint>
#include "lang/Object.h"
#include "lang/Registration.h"
#include "ecs/Slab.h"

namespace com::dravik::zantrovel::components {

// Marks the score panel.
class Score : public lang::Object {
    // Separate from the score in Game: neither class updates the other's number.
    LANG_CLASS(Score)
    ECS_SLAB_ALLOCATED
    explicit Score(int32_t score = 0)
        : score(score) {}

    // Set from the constructor argument, 0 if none is given.
    int32_t score;
};

} // namespace com::dravik::zantrovel::components
