#include "game/graphics/ObstacleView.h"

#include "game/graphics/ScaledBitmap.h"
#include "platform/Assets.h"
#include "support/Util.h"

namespace com::dravik::zantrovel::graphics {

// The manifest lists no such image: the view stays an empty bitmap, and no obstacle is ever made.
const std::vector<std::string> ObstacleView::bmpList = {"obstacle.png"};

ObstacleView::ObstacleView() {
    const auto pick = Util::rnd(0, static_cast<int32_t>(bmpList.size()) - 1);
    bmd = platform::Assets::getBitmapData("gfx/" + bmpList[static_cast<size_t>(pick)], false);
    bmp = addScaledBitmap(*this, bmd, Anchor::BottomCentre);
}

} // namespace com::dravik::zantrovel::graphics

using com::dravik::zantrovel::graphics::ObstacleView;

LANG_REGISTER(ObstacleView, "com.dravik.zantrovel.graphics.ObstacleView", platform::display::Sprite, [](auto& c) {
    c.constructor()
        .template field<&ObstacleView::bmd>("bmd")
        .template field<&ObstacleView::bmp>("bmp")
        .template staticField<&ObstacleView::bmpList>("bmpList");
})
