/*
 * Registers the tag with a constructor and no fields.
 */
#include "game/components/Obstacle.h"

LANG_REGISTER(com::dravik::zantrovel::components::Obstacle, "com.dravik.zantrovel.components.Obstacle", lang::Object,
              [](auto& c) { c.constructor(); })
