// platform/sdl/WindowRenderer.h
#pragma once

#include "platform/device/Device.h"
#include "platform/sdl/Handles.h"
#include "platform/sdl/OffscreenRenderer.h"

namespace platform::sdl {

// The window's drawing surface. Every frame is drawn by an offscreen renderer and shown unscaled
// from the window's top-left corner, so the window shows exactly the offscreen pixels whichever
// renderer SDL gives the window.
class WindowRenderer final : public device::Renderer {
public:
    // Opens the window; throws lang::Error with one line when it cannot.
    explicit WindowRenderer(const device::WindowSettings& settings);

    void beginFrame(int width, int height, uint32_t backgroundRgb) override {
        m_drawing.beginFrame(width, height, backgroundRgb);
    }
    void setClip(const std::optional<device::Rect>& clip) override { m_drawing.setClip(clip); }
    void drawImage(const device::Image& image, const device::Rect& source, const device::Affine& transform,
                   double alpha) override {
        m_drawing.drawImage(image, source, transform, alpha);
    }
    void fillTriangles(std::span<const device::Vertex> triangles, uint32_t argb) override {
        m_drawing.fillTriangles(triangles, argb);
    }
    void endFrame() override;
    device::Pixels capture() const override { return m_drawing.capture(); }

    SDL_Window& window() const { return *m_window; }

private:
    // Declared in the order they depend on each other.
    Window m_window;
    RendererHandle m_presenter;
    Texture m_shown; // the last frame, uploaded
    OffscreenRenderer m_drawing;
};

} // namespace platform::sdl
