/*
 * Shows the intro image at scale 2 with its top-left corner at the view's origin, and has the
 * image's size checked.
 */
#include "game/graphics/CountdownGameStartView.h"

#include "game/graphics/ScaledBitmap.h"
#include "platform/Assets.h"
#include "support/ImageSizeReport.h"

namespace com::dravik::zantrovel::graphics {

// bmp is made from bmd, so the class must declare bmd first: members initialise in declaration
// order, whatever the order written here.
CountdownGameStartView::CountdownGameStartView()
    : bmd(platform::Assets::getBitmapData("gfx/intro.png", false))
    , bmp(addScaledBitmap(*this, bmd)) {
    ImageSizeReport::check(bmd.get(), 400, 300); // the whole 800 x 600 stage at scale 2
}

} // namespace com::dravik::zantrovel::graphics

using com::dravik::zantrovel::graphics::CountdownGameStartView;

LANG_REGISTER(CountdownGameStartView, "com.dravik.zantrovel.graphics.CountdownGameStartView", platform::display::Sprite,
              [](auto& c) {
                  c.constructor()
                      .template field<&CountdownGameStartView::bmd>("bmd")
                      .template field<&CountdownGameStartView::bmp>("bmp");
              })
