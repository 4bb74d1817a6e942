// game/components/Obstacle.h
#pragma once

#include "lang/Object.h"
#include "lang/Registration.h"

namespace com::dravik::zantrovel::components {

// Tag: its presence alone marks the entity.
class Obstacle : public lang::Object {
    LANG_CLASS(Obstacle)
};

} // namespace com::dravik::zantrovel::components
