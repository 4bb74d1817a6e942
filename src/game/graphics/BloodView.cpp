/*
 * Shows a blood splash on 32 x 32 frames. The constructor draws one of the seven lists, hands it
 * to the base class as "splat" and starts it, while the registration offers the same lists by name
 * as plain integers.
 */
#include "game/graphics/BloodView.h"

#include "platform/Assets.h"
#include "support/Util.h"

namespace com::dravik::zantrovel::graphics {

const std::vector<BloodView::Frames> BloodView::frameList = {
    SpriteAnimation::frames({0, 2}), SpriteAnimation::frames({0, 3}), SpriteAnimation::frames({0, 4}),
    SpriteAnimation::frames({0, 5}), SpriteAnimation::frames({1, 3}), SpriteAnimation::frames({1, 4}),
    SpriteAnimation::frames({1, 5})};

BloodView::BloodView()
    : SpriteAnimation(platform::Assets::getBitmapData("gfx/blood.png", false), 32, 32, 2) {
    // The bounds follow the list's size, 0 and 6 for seven lists, so a list added to frameList
    // joins the draw.
    const auto pick = Util::rnd(0, static_cast<int32_t>(frameList.size()) - 1);
    addAnimation("splat", frameList[static_cast<size_t>(pick)], 20, false);
    play("splat");
}

} // namespace com::dravik::zantrovel::graphics

namespace {

// By name the frame lists are lists of Ints.
std::vector<std::vector<int32_t>> frameListByName() {
    // Dereferencing each Frames copies its integers, so changing the result leaves frameList as it
    // was.
    std::vector<std::vector<int32_t>> lists;
    for (const auto& frames : com::dravik::zantrovel::graphics::BloodView::frameList) {
        lists.push_back(*frames);
    }
    return lists;
}

} // namespace

LANG_REGISTER(com::dravik::zantrovel::graphics::BloodView, "com.dravik.zantrovel.graphics.BloodView",
              com::dravik::SpriteAnimation,
              [](auto& c) { c.constructor().template staticProperty<&frameListByName>("frameList"); })
