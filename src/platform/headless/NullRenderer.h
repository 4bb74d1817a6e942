// platform/headless/NullRenderer.h
#pragma once

#include "platform/device/Renderer.h"

namespace platform::headless {

// Draws nothing: for runs that test logic, not pixels. Its capture is an empty picture.
class NullRenderer final : public device::Renderer {
public:
    void beginFrame(int, int, uint32_t) override {}
    void setClip(const std::optional<device::Rect>&) override {}
    void drawImage(const device::Image&, const device::Rect&, const device::Affine&, double) override {}
    void fillTriangles(std::span<const device::Vertex>, uint32_t) override {}
    void endFrame() override {}
    device::Pixels capture() const override { return {}; }
};

} // namespace platform::headless
