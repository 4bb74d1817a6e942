/*
 * Builds a walking enemy on a randomly picked sheet. The sheet is picked while the base class is
 * being constructed, and every view is given the one frame list that walkFrames() holds.
 */
#include "game/graphics/EnemyView.h"

#include "platform/Assets.h"
#include "support/Util.h"

namespace com::dravik::zantrovel::graphics {

namespace {

lang::Ref<platform::display::BitmapData> pickSheet() {
    // With five names the bounds are 0 and 4; a pick of 2 loads gfx/gamer03.png.
    const auto pick = Util::rnd(0, static_cast<int32_t>(EnemyView::bmpList.size()) - 1);
    return platform::Assets::getBitmapData("gfx/" + EnemyView::bmpList[static_cast<size_t>(pick)], false);
}

// One list for every enemy: the frames never change.
const SpriteAnimation::Frames& walkFrames() {
    // Made on the first call and kept until the program ends, so later views build no list of
    // their own.
    static const SpriteAnimation::Frames frames = SpriteAnimation::frames({0, 1, 2, 3});
    return frames;
}

} // namespace

const std::vector<std::string> EnemyView::bmpList = {"gamer01.png", "gamer02.png", "gamer03.png", "gamer04.png",
                                                     "gamer05.png"};

EnemyView::EnemyView()
    : SpriteAnimation(pickSheet(), 32, 32, 2) {
    addAnimation("walk", walkFrames(), 10, true);
    play("walk");
}

} // namespace com::dravik::zantrovel::graphics

LANG_REGISTER(com::dravik::zantrovel::graphics::EnemyView, "com.dravik.zantrovel.graphics.EnemyView",
              com::dravik::SpriteAnimation, [](auto& c) {
                  using com::dravik::zantrovel::graphics::EnemyView;
                  c.constructor().template staticField<&EnemyView::bmpList>("bmpList");
              })
