/*
 * Registers the component by name, with a constructor and its view as the only field.
 */
#include "game/components/PostGameState.h"

using com::dravik::zantrovel::components::PostGameState;

LANG_REGISTER(PostGameState, "com.dravik.zantrovel.components.PostGameState", lang::Object,
              [](auto& c) { c.constructor().template field<&PostGameState::view>("view"); })
