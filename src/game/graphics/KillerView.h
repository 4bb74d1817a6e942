// game/graphics/KillerView.h
#pragma once

#include <string>
#include <vector>
#include "lang/Registration.h"
#include "support/SpriteAnimation.h"

namespace com::dravik::zantrovel::graphics {

// The player: six animations on gfx/killer.png, starting with "walk_left".
class KillerView : public SpriteAnimation {
    LANG_CLASS(KillerView)
    KillerView();
};

} // namespace com::dravik::zantrovel::graphics
