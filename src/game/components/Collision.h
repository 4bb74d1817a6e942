// game/components/Collision.h
#pragma once

#include "lang/Object.h"
#include "lang/Registration.h"
#include "ecs/Slab.h"

namespace com::dravik::zantrovel::components {

// A collision circle, its centre offset from the entity's position.
class Collision : public lang::Object {
    LANG_CLASS(Collision)
    ECS_SLAB_ALLOCATED
    explicit Collision(double offX = 0, double offY = 0, double radius = 0)
        : offX(offX)
        , offY(offY)
        , radius(radius) {}

    double offX;
    double offY;
    double radius;
};

} // namespace com::dravik::zantrovel::components
