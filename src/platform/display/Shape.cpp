// platform/display/Shape.cpp
#include "platform/display/Shape.h"

#include "platform/draw/Painter.h"

namespace platform::display {

// Pairs a display object with a drawing made at construction, which supplies its content and part
// of its change check.
Shape::Shape()
    : graphics(lang::make<Graphics>()) {}

Shape::~Shape() = default;

void Shape::drawContent(draw::Painter& painter, const device::Affine& transform, double alpha) {
    painter.fill(*graphics, transform, alpha);
}

bool Shape::takeOwnChanges() {
    // The single | runs both sides, so the drawing's version is remembered even when the geometry
    // changed too.
    return DisplayObject::takeOwnChanges() | remember(m_drawnGraphics, graphics->version());
}

} // namespace platform::display

LANG_REGISTER(platform::display::Shape, "platform.display.Shape", platform::display::DisplayObject,
              [](auto& c) { c.constructor().template field<&platform::display::Shape::graphics>("graphics"); })
