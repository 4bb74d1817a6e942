#include "game/graphics/PostGameView.h"

#include "platform/Assets.h"
#include "support/ImageSizeReport.h"

namespace com::dravik::zantrovel::graphics {

PostGameView::PostGameView()
    : bmd(platform::Assets::getBitmapData("gfx/intro.png", false))
    , bmp(lang::make<platform::display::Bitmap>(bmd)) {
    addChild(bmp);
    bmp->scaleY = 2.0;
    bmp->scaleX = 2.0;
    ImageSizeReport::check(bmd.get(), 400, 300); // the whole 800 x 600 stage at scale 2
}

} // namespace com::dravik::zantrovel::graphics

using com::dravik::zantrovel::graphics::PostGameView;

LANG_REGISTER(PostGameView, "com.dravik.zantrovel.graphics.PostGameView", platform::display::Sprite, [](auto& c) {
    c.constructor().template field<&PostGameView::bmd>("bmd").template field<&PostGameView::bmp>("bmp");
})
