/*
 * Registers the tag with a constructor and no fields.
 */
#include "game/components/Background.h"

LANG_REGISTER(com::dravik::zantrovel::components::Background, "com.dravik.zantrovel.components.Background",
              lang::Object, [](auto& c) { c.constructor(); })
