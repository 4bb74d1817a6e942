// platform/headless/CapturingRenderer.cpp
#include "platform/headless/CapturingRenderer.h"

namespace platform::headless {

// Forwards drawing to the wrapped renderer and records frames as they finish. beginFrame remembers
// the clock, and both endFrame and a successful repeat go through finished, which stores the time,
// an optional capture and then calls onFrame.
CapturingRenderer::CapturingRenderer(std::unique_ptr<device::Renderer> inner, std::function<double()> clock)
    : m_inner(std::move(inner))
    , m_clock(std::move(clock)) {}

void CapturingRenderer::beginFrame(int width, int height, uint32_t backgroundRgb) {
    m_frameStart = m_clock();
    m_inner->beginFrame(width, height, backgroundRgb);
}

void CapturingRenderer::setClip(const std::optional<device::Rect>& clip) {
    m_inner->setClip(clip);
}

void CapturingRenderer::drawImage(const device::Image& image, const device::Rect& source,
                                  const device::Affine& transform, double alpha) {
    m_inner->drawImage(image, source, transform, alpha);
}

void CapturingRenderer::fillTriangles(std::span<const device::Vertex> triangles, uint32_t argb) {
    m_inner->fillTriangles(triangles, argb);
}

void CapturingRenderer::endFrame() {
    m_inner->endFrame();
    finished(m_frameStart);
}

bool CapturingRenderer::repeatLastFrame() {
    // A renderer that could not repeat has produced no frame, so nothing is recorded.
    if (!m_inner->repeatLastFrame()) {
        return false;
    }
    // A repeat has no beginFrame, so the present clock reading stands for its start.
    finished(m_clock());
    return true;
}

void CapturingRenderer::finished(double start) {
    m_frameTimes.push_back(start);
    if (m_captureEach) {
        m_frames.push_back(m_inner->capture());
    }
    // Runs last, so the callback already sees this frame in frameCount and frames.
    if (onFrame) {
        onFrame();
    }
}

device::Pixels CapturingRenderer::capture() const {
    return m_inner->capture();
}

} // namespace platform::headless
