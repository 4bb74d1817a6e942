/*
 * Records clip, image and triangle calls as a list of steps, which replay() later makes on a real
 * renderer. begin() comes first: it empties the recording and sets the stage size that limits the
 * used area. Each draw passes its bounds to reach(), which cuts them to the clip in force at that
 * moment and widens the used area. The vertices of all fills share one array, and a fill's step
 * holds its range in it.
 */
#include "platform/sdl/FrameRecording.h"

#include <algorithm>
#include <cmath>
#include "platform/draw/Transform.h"

namespace platform::sdl {

void FrameRecording::begin(int width, int height) {
    m_steps.clear();
    m_vertices.clear();
    m_clip.reset();
    m_width = std::max(width, 1);
    m_height = std::max(height, 1);
    m_usedWidth = 0;
    m_usedHeight = 0;
}

void FrameRecording::setClip(const std::optional<device::Rect>& clip) {
    // Kept twice: m_clip limits the bounds of the draws recorded from now on, the step sets the
    // same clip during replay.
    m_clip = clip;
    Step step;
    step.clip = clip;
    m_steps.push_back(std::move(step));
}

void FrameRecording::drawImage(const device::Image& image, const device::Rect& source, const device::Affine& transform,
                               double alpha) {
    // Only the size of source counts here: the transform places the image from its own 0,0,
    // wherever source lies in the picture.
    const device::Rect placed = draw::transformBounds(transform, {0, 0, source.width, source.height});
    reach(placed.x, placed.y, placed.x + placed.width, placed.y + placed.height);
    Step step;
    step.kind = Kind::Image;
    step.image = image;
    step.source = source;
    step.transform = transform;
    step.alpha = alpha;
    m_steps.push_back(std::move(step));
}

void FrameRecording::fillTriangles(std::span<const device::Vertex> triangles, uint32_t argb) {
    if (triangles.empty()) {
        return;
    }
    double minX = triangles[0].x, maxX = minX, minY = triangles[0].y, maxY = minY;
    for (const auto& v : triangles) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    reach(minX, minY, maxX, maxY);
    Step step;
    step.kind = Kind::Fill;
    // Read before the insert below, so it is the index of this fill's first vertex: 6 after one
    // earlier fill of 6. An index stays valid when the array reallocates.
    step.first = m_vertices.size();
    step.count = triangles.size();
    step.argb = argb;
    m_steps.push_back(std::move(step));
    m_vertices.insert(m_vertices.end(), triangles.begin(), triangles.end());
}

void FrameRecording::reach(double minX, double minY, double maxX, double maxY) {
    // Checked first because a NaN would pass through the comparisons below and has no defined
    // conversion to int.
    if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) || !std::isfinite(maxY)) {
        // Whatever the renderer makes of it, it stays within the stage.
        m_usedWidth = m_width;
        m_usedHeight = m_height;
        return;
    }
    if (m_clip) {
        minX = std::max(minX, m_clip->x);
        minY = std::max(minY, m_clip->y);
        maxX = std::min(maxX, m_clip->x + m_clip->width);
        maxY = std::min(maxY, m_clip->y + m_clip->height);
    }
    // Nothing is left after clipping, or the draw lies wholly left of or above the stage.
    if (maxX <= minX || maxY <= minY || maxX <= 0 || maxY <= 0) {
        return;
    }
    // One pixel more than the edge: rounding to pixel boundaries never reaches further.
    m_usedWidth = std::max(m_usedWidth, static_cast<int>(std::min<double>(std::ceil(maxX) + 1, m_width)));
    // A lower edge at 99.2 gives 101 rows, or 100 on a stage 100 high.
    m_usedHeight = std::max(m_usedHeight, static_cast<int>(std::min<double>(std::ceil(maxY) + 1, m_height)));
}

void FrameRecording::replay(device::Renderer& renderer) const {
    for (const Step& step : m_steps) {
        switch (step.kind) {
        case Kind::Clip:
            renderer.setClip(step.clip);
            break;
        case Kind::Image:
            renderer.drawImage(step.image, step.source, step.transform, step.alpha);
            break;
        case Kind::Fill:
            renderer.fillTriangles(std::span(m_vertices).subspan(step.first, step.count), step.argb);
            break;
        }
    }
}

} // namespace platform::sdl
