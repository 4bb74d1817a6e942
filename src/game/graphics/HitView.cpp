/*
 * Draws its disc once, in the constructor, into the shape's own graphics; the radius isn't kept,
 * so changing it means drawing again.
 */
#include "game/graphics/HitView.h"

namespace com::dravik::zantrovel::graphics {

HitView::HitView(double radius) {
    graphics->beginFill(0xFF00FF, 0.5);
    graphics->drawCircle(0, 0, radius);
    graphics->endFill();
}

} // namespace com::dravik::zantrovel::graphics

LANG_REGISTER(com::dravik::zantrovel::graphics::HitView, "com.dravik.zantrovel.graphics.HitView",
              platform::display::Shape, [](auto& c) { c.constructor(); })
