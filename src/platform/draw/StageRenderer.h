// platform/draw/StageRenderer.h
#pragma once

#include <optional>
#include "platform/device/Renderer.h"

namespace platform::display {
class DisplayObject;
class Stage;
} // namespace platform::display

namespace platform::draw {

class Painter;

// Draws a stage as one frame: clears to the stage colour, then walks the display list from the
// bottom up, composing each object's transform and alpha with its parents'. Invisible objects and
// objects used as masks are skipped with everything below them; a mask's bounds on the stage clip
// the object it masks and its children, within any clip already in force.
class StageRenderer {
public:
    static void draw(display::Stage& stage, device::Renderer& renderer);

private:
    static void walk(display::DisplayObject& object, const device::Affine& parent, double parentAlpha,
                     const std::optional<device::Rect>& clip, Painter& painter);
};

} // namespace platform::draw
