/*
 * Loads the background image, adds a scaled bitmap of it to this sprite and then checks the
 * image's size.
 */
#include "game/graphics/BackgroundView.h"

#include "game/graphics/ScaledBitmap.h"
#include "platform/Assets.h"
#include "support/ImageSizeReport.h"

namespace com::dravik::zantrovel::graphics {

// bmp is built from bmd, so bmd has to stay declared before it in the class.
BackgroundView::BackgroundView()
    : bmd(platform::Assets::getBitmapData("gfx/recinto.png", false))
    , bmp(addScaledBitmap(*this, bmd)) {
    ImageSizeReport::check(bmd.get(), 400, 300); // the whole 800 x 600 stage at scale 2
}

} // namespace com::dravik::zantrovel::graphics

using com::dravik::zantrovel::graphics::BackgroundView;

LANG_REGISTER(BackgroundView, "com.dravik.zantrovel.graphics.BackgroundView", platform::display::Sprite, [](auto& c) {
    c.constructor().template field<&BackgroundView::bmd>("bmd").template field<&BackgroundView::bmp>("bmp");
})
