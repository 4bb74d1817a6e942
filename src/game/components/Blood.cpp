/*
 * Registers the component by name, with a constructor but no fields.
 */
#include "game/components/Blood.h"

LANG_REGISTER(com::dravik::zantrovel::components::Blood, "com.dravik.zantrovel.components.Blood", lang::Object,
              [](auto& c) { c.constructor(); })
