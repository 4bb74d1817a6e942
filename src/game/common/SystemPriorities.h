// game/common/SystemPriorities.h
#pragma once

#include <cstdint>
#include "lang/Object.h"
#include "lang/Registration.h"

namespace com::dravik::zantrovel::systems {

// The order in which the engine runs the systems: lower first. Registered by name; no instances.
class SystemPriorities final : public lang::Object {
    LANG_CLASS(SystemPriorities)
    SystemPriorities() = delete;

    static constexpr int32_t INPUT = 0;
    static constexpr int32_t GAME_STATE = 1;
    static constexpr int32_t UPDATE = 2;
    static constexpr int32_t RENDER = 7;
};

} // namespace com::dravik::zantrovel::systems
