// game/common/GameConfig.h
#pragma once

#include <cstdint>
#include "lang/Object.h"
#include "lang/Registration.h"

namespace com::dravik::zantrovel::common {

// The playfield size, set once by the game class from the stage; one object shared by the systems.
class GameConfig : public lang::Object {
    LANG_CLASS(GameConfig)
    int32_t width = 0;
    int32_t height = 0;
};

} // namespace com::dravik::zantrovel::common
