// game/graphics/EnemyView.h
#pragma once

#include <string>
#include <vector>
#include "lang/Registration.h"
#include "support/SpriteAnimation.h"

namespace com::dravik::zantrovel::graphics {

// An enemy walking on one of the enemy sheets, picked at random.
class EnemyView : public SpriteAnimation {
    LANG_CLASS(EnemyView)
    EnemyView();

    static const std::vector<std::string> bmpList;
};

} // namespace com::dravik::zantrovel::graphics
