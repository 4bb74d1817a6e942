// game/common/DisplayDepths.h
#pragma once

#include <cstdint>
#include "lang/Object.h"
#include "lang/Registration.h"

namespace com::dravik::zantrovel::common {

// Display.depth of each kind of view: the render system draws lower depths first. Registered by
// name; no instances.
class DisplayDepths final : public lang::Object {
    LANG_CLASS(DisplayDepths)
    DisplayDepths() = delete;

    static constexpr int32_t BACKGROUND = 0;
    static constexpr int32_t BLOOD = 1;
    static constexpr int32_t CHARACTER = 2;
    static constexpr int32_t OBSTACLE = 3;
    static constexpr int32_t OVERLAY = 10;
};

} // namespace com::dravik::zantrovel::common
