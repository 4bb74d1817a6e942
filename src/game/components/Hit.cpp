/*
 * Registers the component by name, with a constructor but no fields.
 */
#include "game/components/Hit.h"

LANG_REGISTER(com::dravik::zantrovel::components::Hit, "com.dravik.zantrovel.components.Hit", lang::Object,
              [](auto& c) { c.constructor(); })
