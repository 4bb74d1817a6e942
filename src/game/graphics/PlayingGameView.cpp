/*
 * Shows the intro image at scale 2, standing on the view's origin, and has the image's size
 * checked.
 */
#include "game/graphics/PlayingGameView.h"

#include "game/graphics/ScaledBitmap.h"
#include "platform/Assets.h"
#include "support/ImageSizeReport.h"

namespace com::dravik::zantrovel::graphics {

// bmd is declared ahead of bmp and must stay so, since bmp is made from it. A 400 x 300 image ends
// up at x -400, y -600.
PlayingGameView::PlayingGameView()
    : bmd(platform::Assets::getBitmapData("gfx/intro.png", false))
    , bmp(addScaledBitmap(*this, bmd, Anchor::BottomCentre)) {
    ImageSizeReport::check(bmd.get(), 400, 300); // the whole 800 x 600 stage at scale 2
}

} // namespace com::dravik::zantrovel::graphics

using com::dravik::zantrovel::graphics::PlayingGameView;

LANG_REGISTER(PlayingGameView, "com.dravik.zantrovel.graphics.PlayingGameView", platform::display::Sprite, [](auto& c) {
    c.constructor().template field<&PlayingGameView::bmd>("bmd").template field<&PlayingGameView::bmp>("bmp");
})
