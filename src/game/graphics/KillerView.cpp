/*
 * Sets up the player's sprite on 40 x 32 frames, with stand, walk and hit animations for each of
 * the two directions.
 */
#include "game/graphics/KillerView.h"

#include "platform/Assets.h"

namespace com::dravik::zantrovel::graphics {

KillerView::KillerView()
    : SpriteAnimation(platform::Assets::getBitmapData("gfx/killer.png", false), 40, 32, 2) {
    // Each right-hand list is the left-hand one plus 8: walk frames 0, 2, 3, 4 become 8, 10, 11,
    // 12. Frames 5 and 13 are in no list.
    addAnimation("stand_left", frames({0, 1}), 5, true);
    addAnimation("walk_left", frames({0, 2, 3, 4}), 10, true);
    addAnimation("hit_left", frames({6, 7}), 10, true);
    addAnimation("stand_right", frames({8, 9}), 5, true);
    addAnimation("walk_right", frames({8, 10, 11, 12}), 10, true);
    addAnimation("hit_right", frames({14, 15}), 10, true);
    play("walk_left");
}

} // namespace com::dravik::zantrovel::graphics

LANG_REGISTER(com::dravik::zantrovel::graphics::KillerView, "com.dravik.zantrovel.graphics.KillerView",
              com::dravik::SpriteAnimation, [](auto& c) { c.constructor(); })
