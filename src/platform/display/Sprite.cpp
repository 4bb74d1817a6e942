// platform/display/Sprite.cpp
#include "platform/display/Sprite.h"

#include "platform/draw/Painter.h"

#include "platform/draw/Transform.h"

namespace platform::display {

// Adds a drawing of its own to a container: painting covers just that drawing, while bounds and
// change checks combine it with what the container reports.
Sprite::Sprite()
    : graphics(lang::make<Graphics>()) {}

Sprite::~Sprite() = default;

void Sprite::drawContent(draw::Painter& painter, const device::Affine& transform, double alpha) {
    painter.fill(*graphics, transform, alpha);
}

std::optional<device::Rect> Sprite::getLocalBounds() const {
    // Either part may be missing: the result is null only when neither the children nor the
    // drawing has bounds.
    auto bounds = DisplayObjectContainer::getLocalBounds();
    if (const auto& own = graphics->bounds()) {
        draw::uniteInto(bounds, *own);
    }
    return bounds;
}

bool Sprite::takeOwnChanges() {
    // Both sides must run, hence the single |; a skipped one would report its change again on the
    // next call.
    return DisplayObjectContainer::takeOwnChanges() | remember(m_drawnGraphics, graphics->version());
}

} // namespace platform::display

LANG_REGISTER(platform::display::Sprite, "platform.display.Sprite", platform::display::DisplayObjectContainer,
              [](auto& c) { c.constructor().template field<&platform::display::Sprite::graphics>("graphics"); })
