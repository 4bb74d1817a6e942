// game/components/SplashScreen.h
#pragma once

#include "lang/Object.h"
#include "lang/Registration.h"
#include "ecs/Slab.h"

namespace com::dravik::zantrovel::components {

// Tag: its presence alone marks the entity.
class SplashScreen : public lang::Object {
    LANG_CLASS(SplashScreen)
    ECS_SLAB_ALLOCATED
};

} // namespace com::dravik::zantrovel::components
