// game/graphics/EnemyView.h
#pragma once

#include <string>
#include <vector>
#include "ecs/Slab.h"
#include "lang/Registration.h"
#include "support/SpriteAnimation.h"

namespace com::dravik::zantrovel::graphics {

// An enemy walking on one of the enemy sheets, picked at random. Made in numbers, from a slab:
// the views that every frame updates lie one after another, each starting on a cache line.
class EnemyView : public SpriteAnimation {
    LANG_CLASS(EnemyView)
    ECS_SLAB_ALLOCATED
    EnemyView();

    static const std::vector<std::string> bmpList;
};

} // namespace com::dravik::zantrovel::graphics
