// game/components/Tracking.h
#pragma once

#include "lang/Object.h"
#include "lang/Registration.h"
#include "ecs/Slab.h"

namespace com::dravik::zantrovel::components {

// Whether an enemy steers towards the player, and how hard.
class Tracking : public lang::Object {
    LANG_CLASS(Tracking)
    ECS_SLAB_ALLOCATED
    explicit Tracking(bool isTracking = false, double trackingResponse = 0)
        : isTracking(isTracking)
        , trackingResponse(trackingResponse) {}

    bool isTracking;
    double trackingResponse;
};

} // namespace com::dravik::zantrovel::components
