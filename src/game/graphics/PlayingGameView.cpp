#include "game/graphics/PlayingGameView.h"

#include "platform/Assets.h"
#include "support/ImageSizeReport.h"

namespace com::dravik::zantrovel::graphics {

PlayingGameView::PlayingGameView()
    : bmd(platform::Assets::getBitmapData("gfx/intro.png", false))
    , bmp(lang::make<platform::display::Bitmap>(bmd)) {
    addChild(bmp);
    bmp->scaleY = 2.0;
    bmp->scaleX = 2.0;
    ImageSizeReport::check(bmd.get(), 400, 300); // the whole 800 x 600 stage at scale 2
    bmp->x = bmp->get_width() * -0.5;
    bmp->y = -bmp->get_height();
}

} // namespace com::dravik::zantrovel::graphics

using com::dravik::zantrovel::graphics::PlayingGameView;

LANG_REGISTER(PlayingGameView, "com.dravik.zantrovel.graphics.PlayingGameView", platform::display::Sprite, [](auto& c) {
    c.constructor().template field<&PlayingGameView::bmd>("bmd").template field<&PlayingGameView::bmp>("bmp");
})
