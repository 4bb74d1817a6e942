#include "game/components/Motion.h"

using com::dravik::zantrovel::components::Motion;

LANG_REGISTER(Motion, "com.dravik.zantrovel.components.Motion", lang::Object, [](auto& c) {
    c.constructor()
        .template field<&Motion::zoomVelocity>("zoomVelocity")
        .template field<&Motion::angularVelocity>("angularVelocity")
        .template field<&Motion::damping>("damping")
        .template field<&Motion::noClip>("noClip");
})
