#include "game/graphics/BackgroundView.h"

#include "game/graphics/ScaledBitmap.h"
#include "platform/Assets.h"

namespace com::dravik::zantrovel::graphics {

BackgroundView::BackgroundView()
    : bmd(platform::Assets::getBitmapData("gfx/recinto.png", false))
    , bmp(addScaledBitmap(*this, bmd)) {}

} // namespace com::dravik::zantrovel::graphics

using com::dravik::zantrovel::graphics::BackgroundView;

LANG_REGISTER(BackgroundView, "com.dravik.zantrovel.graphics.BackgroundView", platform::display::Sprite, [](auto& c) {
    c.constructor().template field<&BackgroundView::bmd>("bmd").template field<&BackgroundView::bmp>("bmp");
})
