// game/components/SplashScreen.h
#pragma once

#include "lang/Object.h"
#include "lang/Registration.h"

namespace com::dravik::zantrovel::components {

// Tag: its presence alone marks the entity.
class SplashScreen : public lang::Object {
    LANG_CLASS(SplashScreen)
};

} // namespace com::dravik::zantrovel::components
