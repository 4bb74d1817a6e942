// platform/draw/StageRenderer.h
#pragma once

#include "platform/device/Renderer.h"

namespace platform::display {
class Stage;
}

namespace platform::draw {

// Draws the display list of a stage as one frame.
class StageRenderer {
public:
    static void draw(display::Stage& stage, device::Renderer& renderer);
};

} // namespace platform::draw
