// game/components/Scroll.h
#pragma once

#include "lang/Object.h"
#include "lang/Registration.h"
#include "platform/geom/Point.h"
#include "ecs/Slab.h"

namespace com::dravik::zantrovel::components {

// Starts at rest with no distance; it takes no constructor arguments, so both fields are set
// afterwards.
class Scroll : public lang::Object {
    LANG_CLASS(Scroll)
    ECS_SLAB_ALLOCATED
    bool isMoving = false;
    // Kept separately for x and y.
    platform::geom::Point distance{0, 0};
};

} // namespace com::dravik::zantrovel::components
