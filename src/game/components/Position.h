// game/components/Position.h
#pragma once

#include "lang/Object.h"
#include "lang/Registration.h"
#include "platform/geom/Point.h"
#include "ecs/Slab.h"

namespace com::dravik::zantrovel::components {

// Where an entity is. The point belongs to this component and is changed in place.
class Position : public lang::Object {
    LANG_CLASS(Position)
    ECS_SLAB_ALLOCATED
    explicit Position(double x = 0, double y = 0, double rotation = 0)
        : position(x, y)
        , rotation(rotation) {}

    platform::geom::Point position;
    double rotation; // radians
};

} // namespace com::dravik::zantrovel::components
