/*
 * Registers the steering settings by name: four keys, two rates and a speed limit. The limit is
 * one field holding a point, so its x and y are not registered separately here.
 */
#include "game/components/MotionControls.h"
#include "platform/geom/PointObject.h"

using com::dravik::zantrovel::components::MotionControls;

LANG_REGISTER(MotionControls, "com.dravik.zantrovel.components.MotionControls", lang::Object, [](auto& c) {
    c.constructor()
        .template field<&MotionControls::left>("left")
        .template field<&MotionControls::right>("right")
        .template field<&MotionControls::forward>("forward")
        .template field<&MotionControls::back>("back")
        .template field<&MotionControls::accelerationRate>("accelerationRate")
        .template field<&MotionControls::decelerationRate>("decelerationRate")
        .template field<&MotionControls::maxVelocity>("maxVelocity");
})
