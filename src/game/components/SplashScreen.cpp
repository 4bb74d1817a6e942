/*
 * Registers the tag with a constructor and no fields.
 */
#include "game/components/SplashScreen.h"

LANG_REGISTER(com::dravik::zantrovel::components::SplashScreen, "com.dravik.zantrovel.components.SplashScreen",
              lang::Object, [](auto& c) { c.constructor(); })
