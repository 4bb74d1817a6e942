/*
 * Shows the intro image at scale 2, placed by the default top-left anchor, and has the image's
 * size checked.
 */
#include "game/graphics/PreGameView.h"

#include "game/graphics/ScaledBitmap.h"
#include "platform/Assets.h"
#include "support/ImageSizeReport.h"

namespace com::dravik::zantrovel::graphics {

// The image must be loaded before the bitmap is made from it, which holds because the header
// declares bmd ahead of bmp.
PreGameView::PreGameView()
    : bmd(platform::Assets::getBitmapData("gfx/intro.png", false))
    , bmp(addScaledBitmap(*this, bmd)) {
    ImageSizeReport::check(bmd.get(), 400, 300); // the whole 800 x 600 stage at scale 2
}

} // namespace com::dravik::zantrovel::graphics

using com::dravik::zantrovel::graphics::PreGameView;

LANG_REGISTER(PreGameView, "com.dravik.zantrovel.graphics.PreGameView", platform::display::Sprite, [](auto& c) {
    c.constructor().template field<&PreGameView::bmd>("bmd").template field<&PreGameView::bmp>("bmp");
})
