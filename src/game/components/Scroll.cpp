/*
 * Registers the scrolling component by name, with its moving flag and a distance held by value.
 */
#include "game/components/Scroll.h"
#include "platform/geom/PointObject.h"

using com::dravik::zantrovel::components::Scroll;

LANG_REGISTER(Scroll, "com.dravik.zantrovel.components.Scroll", lang::Object, [](auto& c) {
    c.constructor().template field<&Scroll::isMoving>("isMoving").template field<&Scroll::distance>("distance");
})
