/*
 * Registers the tracking settings by name; by default the flag is false and the response is 0.
 */
#include "game/components/Tracking.h"

using com::dravik::zantrovel::components::Tracking;

LANG_REGISTER(Tracking, "com.dravik.zantrovel.components.Tracking", lang::Object, [](auto& c) {
    c.constructor()
        .template field<&Tracking::isTracking>("isTracking")
        .template field<&Tracking::trackingResponse>("trackingResponse");
})
