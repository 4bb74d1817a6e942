/*
 * Registers an entity's view and stacking depth by name, with a constructor for both.
 */
#include "game/components/Display.h"

using com::dravik::zantrovel::components::Display;

LANG_REGISTER(Display, "com.dravik.zantrovel.components.Display", lang::Object, [](auto& c) {
    c.constructor().template field<&Display::displayObject>("displayObject").template field<&Display::depth>("depth");
})
