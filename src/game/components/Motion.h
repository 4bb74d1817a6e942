// game/components/Motion.h
#pragma once

#include "lang/Object.h"
#include "lang/Registration.h"
#include "platform/geom/Point.h"
#include "ecs/Slab.h"

namespace com::dravik::zantrovel::components {

// How an entity moves, in pixels per second. The velocity belongs to this component.
class Motion : public lang::Object {
    LANG_CLASS(Motion)
    ECS_SLAB_ALLOCATED
    explicit Motion(double x = 0, double y = 0, double zoomVelocity = 0, double angularVelocity = 0, double damping = 0,
                    bool noClip = true)
        : velocity(x, y)
        , zoomVelocity(zoomVelocity)
        , angularVelocity(angularVelocity)
        , damping(damping)
        , noClip(noClip) {}

    platform::geom::Point velocity;
    double zoomVelocity;
    double angularVelocity;
    double damping; // pixels per second squared; braking applies only when above 0
    bool noClip;    // false also keeps y inside the playfield
};

} // namespace com::dravik::zantrovel::components
