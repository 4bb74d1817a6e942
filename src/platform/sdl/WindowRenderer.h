// platform/sdl/WindowRenderer.h
#pragma once

#include <memory>
#include "platform/device/Device.h"
#include "platform/sdl/FrameRecording.h"
#include "platform/sdl/Handles.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/Presenter.h"

namespace platform::sdl {

// The window's drawing surface. Every frame is drawn by an offscreen renderer and shown unscaled
// from the window's top-left corner, so the window shows exactly the offscreen pixels whichever
// presenter shows them. The offscreen frame reaches only as far as something is drawn: the rest
// of a large window is the background colour, painted by the presenter when the window needs it.
class WindowRenderer final : public device::Renderer {
public:
    // Opens the window; throws lang::Error with one line when it cannot.
    explicit WindowRenderer(const device::WindowSettings& settings);
    ~WindowRenderer() override;

    void beginFrame(int width, int height, uint32_t backgroundRgb) override;
    void setClip(const std::optional<device::Rect>& clip) override { m_recording.setClip(clip); }
    void drawImage(const device::Image& image, const device::Rect& source, const device::Affine& transform,
                   double alpha) override {
        m_recording.drawImage(image, source, transform, alpha);
    }
    void fillTriangles(std::span<const device::Vertex> triangles, uint32_t argb) override {
        m_recording.fillTriangles(triangles, argb);
    }
    void endFrame() override;
    // The window still shows the last frame.
    bool repeatLastFrame() override { return m_drawn; }
    // The last frame at the stage's size.
    device::Pixels capture() const override;

    // Shows the last frame again over the whole window: it was exposed, moved, resized or shown again.
    void presentAgain();
    SDL_Window& window() const { return *m_window; }

private:
    void chooseFrameSize();

    // Declared in the order they depend on each other.
    Window m_window;
    std::unique_ptr<Presenter> m_presenter;
    OffscreenRenderer m_drawing;
    FrameRecording m_recording;
    int m_width = 1; // the stage
    int m_height = 1;
    int m_frameWidth = 0; // the offscreen frame, from the top-left corner
    int m_frameHeight = 0;
    uint32_t m_background = 0xFFFFFF;
    bool m_drawn = false;
};

} // namespace platform::sdl
