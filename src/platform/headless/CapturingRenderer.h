// platform/headless/CapturingRenderer.h
#pragma once

#include <functional>
#include <memory>
#include <vector>
#include "platform/device/Renderer.h"

namespace platform::headless {

// Passes every call to the renderer it wraps and notes each finished frame (a repeated one too):
// the clock reading at which it began and, when asked for, a capture of it.
class CapturingRenderer final : public device::Renderer {
public:
    CapturingRenderer(std::unique_ptr<device::Renderer> inner, std::function<double()> clock);

    void beginFrame(int width, int height, uint32_t backgroundRgb) override;
    void setClip(const std::optional<device::Rect>& clip) override;
    void drawImage(const device::Image& image, const device::Rect& source, const device::Affine& transform,
                   double alpha) override;
    void fillTriangles(std::span<const device::Vertex> triangles, uint32_t argb) override;
    void endFrame() override;
    bool repeatLastFrame() override;
    device::Pixels capture() const override;

    // Clock readings at the start of each finished frame.
    const std::vector<double>& frameTimes() const { return m_frameTimes; }
    size_t frameCount() const { return m_frameTimes.size(); }
    // Keeps a capture of every finished frame from now on.
    void captureEachFrame(bool on) { m_captureEach = on; }
    const std::vector<device::Pixels>& frames() const { return m_frames; }
    // Called after each finished frame.
    std::function<void()> onFrame;

private:
    void finished(double start);

    std::unique_ptr<device::Renderer> m_inner;
    std::function<double()> m_clock;
    double m_frameStart = 0;
    bool m_captureEach = false;
    std::vector<double> m_frameTimes;
    std::vector<device::Pixels> m_frames;
};

} // namespace platform::headless
