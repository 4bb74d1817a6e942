// game/common/GameStates.h
#pragma once

namespace com::dravik::zantrovel::common {

// The names of the game entity's states.
struct GameStates {
    static constexpr const char* COUNTDOWN = "COUNTDOWN";
    static constexpr const char* PRE_GAME = "PRE_GAME";
    static constexpr const char* PLAYING = "PLAYING";
    static constexpr const char* POST_GAME = "POST_GAME";
};

} // namespace com::dravik::zantrovel::common
