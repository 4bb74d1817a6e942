/*
 * Registers the game component by name, exposing its state machine and score.
 */
#include "game/components/Game.h"

using com::dravik::zantrovel::components::Game;

LANG_REGISTER(Game, "com.dravik.zantrovel.components.Game", lang::Object, [](auto& c) {
    c.constructor().template field<&Game::states>("states").template field<&Game::score>("score");
})
