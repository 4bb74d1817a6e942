/*
 * Registers the movement component by name. Its velocity is a point held by value, while zoom,
 * rotation, damping and the clipping flag are plain values beside it.
 */
#include "game/components/Motion.h"
#include "platform/geom/PointObject.h"

using com::dravik::zantrovel::components::Motion;

LANG_REGISTER(Motion, "com.dravik.zantrovel.components.Motion", lang::Object, [](auto& c) {
    c.constructor()
        .template field<&Motion::velocity>("velocity")
        .template field<&Motion::zoomVelocity>("zoomVelocity")
        .template field<&Motion::angularVelocity>("angularVelocity")
        .template field<&Motion::damping>("damping")
        .template field<&Motion::noClip>("noClip");
})
