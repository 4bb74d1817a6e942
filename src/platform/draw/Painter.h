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
    // surface: the stage's rectangle; nothing outside it is sent to the renderer.
    Painter(device::Renderer& renderer, const device::Rect& surface)
        : m_renderer(renderer)
        , m_surface(surface)
        , m_visible(surface) {}

    void fill(const display::Graphics& graphics, const device::Affine& transform, double alpha);
    // An image wholly outside the surface or the clip is not sent at all.
    void image(const device::Image& image, const device::Rect& source, const device::Affine& transform, double alpha);
    // Sets the clip on the renderer only when it changes.
    void clip(const std::optional<device::Rect>& clip);

private:
    device::Renderer& m_renderer;
    device::Rect m_surface;
    device::Rect m_visible; // the surface within the clip
    std::optional<device::Rect> m_clip;
    bool m_clipSet = false;
    std::vector<device::Vertex> m_vertices;
};

} // namespace platform::draw
