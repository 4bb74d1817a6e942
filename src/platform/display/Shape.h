// platform/display/Shape.h
#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace platform::display {

// A display object that shows only its vector drawing.
class Shape : public DisplayObject {
    LANG_CLASS(Shape)
    Shape();
    ~Shape() override;

    const lang::Ref<Graphics> graphics;

    void drawContent(draw::Painter& painter, const device::Affine& transform, double alpha) override;

    std::optional<device::Rect> getLocalBounds() const override { return graphics->bounds(); }
    bool takeOwnChanges() override;

private:
    uint64_t m_drawnGraphics = 0;
};

} // namespace platform::display
