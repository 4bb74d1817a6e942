// platform/display/Sprite.h
#pragma once

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace platform::display {

// A container with its own vector drawing, drawn below its children.
class Sprite : public DisplayObjectContainer {
    LANG_CLASS(Sprite)
    Sprite();
    ~Sprite() override;

    const lang::Ref<Graphics> graphics;

    void drawContent(draw::Painter& painter, const device::Affine& transform, double alpha) override;

    std::optional<device::Rect> getLocalBounds() const override;
    bool takeOwnChanges() override;

private:
    uint64_t m_drawnGraphics = 0;
};

} // namespace platform::display
