/*
 * Wraps an image in a doubled bitmap, adds it to a view and places it by the anchor.
 */
#include "game/graphics/ScaledBitmap.h"

namespace com::dravik::zantrovel::graphics {

lang::Ref<platform::display::Bitmap>
addScaledBitmap(platform::display::Sprite& view, const lang::Ref<platform::display::BitmapData>& data, Anchor anchor) {
    auto bmp = lang::make<platform::display::Bitmap>(data);
    view.addChild(bmp);
    bmp->scaleY = 2.0;
    bmp->scaleX = 2.0;
    // The scale is already set, so the size read here is the doubled one: 400 x 300 gives x -400,
    // y -600. TopLeft leaves the position alone.
    if (anchor == Anchor::BottomCentre) {
        bmp->x = bmp->get_width() * -0.5;
        bmp->y = -bmp->get_height();
    }
    return bmp;
}

} // namespace com::dravik::zantrovel::graphics
