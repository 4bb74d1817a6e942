// game/common/GameStates.h
#pragma once

#include "lang/Object.h"
#include "lang/Registration.h"

namespace com::dravik::zantrovel::common {

// The names of the game entity's states. Registered by name; no instances.
class GameStates final : public lang::Object {
    LANG_CLASS(GameStates)
    GameStates() = delete;

    static constexpr const char* COUNTDOWN = "COUNTDOWN";
    static constexpr const char* PRE_GAME = "PRE_GAME";
    static constexpr const char* PLAYING = "PLAYING";
    static constexpr const char* POST_GAME = "POST_GAME";
};

} // namespace com::dravik::zantrovel::common
