/*
 * Registers the collision circle by name, exposing its centre offset and radius, all 0 when built
 * without arguments.
 */
#include "game/components/Collision.h"

using com::dravik::zantrovel::components::Collision;

LANG_REGISTER(Collision, "com.dravik.zantrovel.components.Collision", lang::Object, [](auto& c) {
    c.constructor()
        .template field<&Collision::offX>("offX")
        .template field<&Collision::offY>("offY")
        .template field<&Collision::radius>("radius");
})
