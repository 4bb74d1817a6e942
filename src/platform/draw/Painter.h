// platform/draw/Painter.h
#pragma once

#include <optional>
#include <vector>
#include "platform/device/Renderer.h"

namespace platform::display {
class Graphics;
}

namespace platform::draw {

// What a display object draws its content with during one frame: the renderer, the clip in force
// and a reusable vertex buffer, so that a frame allocates nothing once it has run.
class Painter {
public:
    explicit Painter(device::Renderer& renderer)
        : m_renderer(renderer) {}

    void fill(const display::Graphics& graphics, const device::Affine& transform, double alpha);
    void image(const device::Image& image, const device::Rect& source, const device::Affine& transform, double alpha);
    // Sets the clip on the renderer only when it changes.
    void clip(const std::optional<device::Rect>& clip);

private:
    device::Renderer& m_renderer;
    std::optional<device::Rect> m_clip;
    bool m_clipSet = false;
    std::vector<device::Vertex> m_vertices;
};

} // namespace platform::draw
