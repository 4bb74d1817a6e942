#include "game/graphics/HitView.h"

namespace com::dravik::zantrovel::graphics {

HitView::HitView(double radius) {
    auto& g = *get_graphics();
    g.beginFill(0xFF00FF, 0.5);
    g.drawCircle(0, 0, radius);
    g.endFill();
}

} // namespace com::dravik::zantrovel::graphics

LANG_REGISTER(com::dravik::zantrovel::graphics::HitView, "com.dravik.zantrovel.graphics.HitView",
              platform::display::Shape, [](auto& c) { c.constructor(); })
