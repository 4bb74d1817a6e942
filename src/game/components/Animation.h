// game/components/Animation.h
#pragma once

#include "lang/Object.h"
#include "lang/Registration.h"
#include "ecs/Slab.h"

namespace com::dravik::zantrovel::components {

// With a Display, makes the animation system advance the view every frame.
class Animation : public lang::Object {
    LANG_CLASS(Animation)
    ECS_SLAB_ALLOCATED
    bool animation = true;
};

} // namespace com::dravik::zantrovel::components
