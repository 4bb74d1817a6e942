/*
 * Registers the component with a constructor and its one flag, which starts out true.
 */
#include "game/components/Animation.h"

using com::dravik::zantrovel::components::Animation;

LANG_REGISTER(Animation, "com.dravik.zantrovel.components.Animation", lang::Object,
              [](auto& c) { c.constructor().template field<&Animation::animation>("animation"); })
