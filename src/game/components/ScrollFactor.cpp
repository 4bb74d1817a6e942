/*
 * Registers a pair of factors by name, one for each axis, both 0 by default.
 */
#include "game/components/ScrollFactor.h"

using com::dravik::zantrovel::components::ScrollFactor;

LANG_REGISTER(ScrollFactor, "com.dravik.zantrovel.components.ScrollFactor", lang::Object, [](auto& c) {
    c.constructor().template field<&ScrollFactor::x>("x").template field<&ScrollFactor::y>("y");
})
