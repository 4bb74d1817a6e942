/*
 * Registers the component by name, with a constructor and its view as the only field.
 */
#include "game/components/PreGameState.h"

using com::dravik::zantrovel::components::PreGameState;

LANG_REGISTER(PreGameState, "com.dravik.zantrovel.components.PreGameState", lang::Object,
              [](auto& c) { c.constructor().template field<&PreGameState::view>("view"); })
