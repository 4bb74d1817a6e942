/*
 * Registers the component by name, with a constructor but no fields.
 */
#include "game/components/Enemy.h"

LANG_REGISTER(com::dravik::zantrovel::components::Enemy, "com.dravik.zantrovel.components.Enemy", lang::Object,
              [](auto& c) { c.constructor(); })
