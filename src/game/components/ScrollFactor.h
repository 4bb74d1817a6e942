// game/components/ScrollFactor.h
#pragma once

#include "lang/Object.h"
#include "lang/Registration.h"
#include "ecs/Slab.h"

namespace com::dravik::zantrovel::components {

// Holds one factor for each axis, so the two can differ.
class ScrollFactor : public lang::Object {
    LANG_CLASS(ScrollFactor)
    ECS_SLAB_ALLOCATED
    explicit ScrollFactor(double x = 0, double y = 0)
        : x(x)
        , y(y) {}

    // Both factors are 0 unless given, not 1.
    double x;
    double y;
};

} // namespace com::dravik::zantrovel::components
