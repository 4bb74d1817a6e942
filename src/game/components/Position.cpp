/*
 * Registers an entity's place by name: a point held by value and a rotation, all zero by default.
 */
#include "game/components/Position.h"
#include "platform/geom/PointObject.h"

using com::dravik::zantrovel::components::Position;

LANG_REGISTER(Position, "com.dravik.zantrovel.components.Position", lang::Object, [](auto& c) {
    c.constructor().template field<&Position::position>("position").template field<&Position::rotation>("rotation");
})
