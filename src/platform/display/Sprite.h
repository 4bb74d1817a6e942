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

    std::optional<device::Rect> getLocalBounds() const override;
};

} // namespace platform::display
