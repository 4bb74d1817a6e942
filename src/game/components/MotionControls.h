// game/components/MotionControls.h
#pragma once

#include <cstdint>
#include "lang/Object.h"
#include "lang/Registration.h"
#include "platform/geom/Point.h"
#include "ecs/Slab.h"

namespace com::dravik::zantrovel::components {

// The keys that steer the player and how fast they do it.
class MotionControls : public lang::Object {
    // The constructor's last two arguments, x and y, become maxVelocity: passing 200 and 100 gives
    // a limit of 200 across and 100 down.
    LANG_CLASS(MotionControls)
    ECS_SLAB_ALLOCATED
    explicit MotionControls(int32_t left = 0, int32_t right = 0, int32_t forward = 0, int32_t back = 0,
                            double accelerationRate = 0, double decelerationRate = 0, double x = 0, double y = 0)
        : left(left)
        , right(right)
        , forward(forward)
        , back(back)
        , accelerationRate(accelerationRate)
        , decelerationRate(decelerationRate)
        , maxVelocity(x, y) {}

    // The four keys are plain integers and are 0 unless given.
    int32_t left;
    int32_t right;
    int32_t forward;
    int32_t back;
    // Both rates are 0 by default, separate from the damping in Motion.
    double accelerationRate;
    double decelerationRate;
    // Defaults to (0, 0), so a useful limit has to be passed in.
    platform::geom::Point maxVelocity; // per axis
};

} // namespace com::dravik::zantrovel::components
