/*
 * Shows the intro image at scale 2 from the view's origin, to the right and down, and has its size
 * checked.
 */
#include "game/graphics/PostGameView.h"

#include "game/graphics/ScaledBitmap.h"
#include "platform/Assets.h"
#include "support/ImageSizeReport.h"

namespace com::dravik::zantrovel::graphics {

// The header declares bmd before bmp; swapping them there would pass addScaledBitmap a Ref that
// isn't constructed yet.
PostGameView::PostGameView()
    : bmd(platform::Assets::getBitmapData("gfx/intro.png", false))
    , bmp(addScaledBitmap(*this, bmd)) {
    ImageSizeReport::check(bmd.get(), 400, 300); // the whole 800 x 600 stage at scale 2
}

} // namespace com::dravik::zantrovel::graphics

using com::dravik::zantrovel::graphics::PostGameView;

LANG_REGISTER(PostGameView, "com.dravik.zantrovel.graphics.PostGameView", platform::display::Sprite, [](auto& c) {
    c.constructor().template field<&PostGameView::bmd>("bmd").template field<&PostGameView::bmp>("bmp");
})
