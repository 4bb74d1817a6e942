// game/graphics/BloodView.h
#pragma once

#include <string>
#include <vector>
#include "lang/Registration.h"
#include "support/SpriteAnimation.h"

namespace com::dravik::zantrovel::graphics {

// A blood splash: two frames of gfx/blood.png, picked at random from frameList, played once.
class BloodView : public SpriteAnimation {
    LANG_CLASS(BloodView)
    BloodView();

    // Shared by every blood view: the picked list becomes the animation's own frame list.
    static const std::vector<Frames> frameList;
};

} // namespace com::dravik::zantrovel::graphics
