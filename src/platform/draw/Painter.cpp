// platform/draw/Painter.cpp
#include "platform/draw/Painter.h"

#include <cmath>
#include "lang/ToInteger.h"
#include "platform/display/Graphics.h"
#include "platform/draw/Transform.h"

namespace platform::draw {

namespace {

// Two absent clips are equal, an absent and a present one are not. Coordinates are compared
// exactly; a tiny difference only costs one more call to the renderer.
bool sameRect(const std::optional<device::Rect>& a, const std::optional<device::Rect>& b) {
    if (a.has_value() != b.has_value()) {
        return false;
    }
    return !a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height);
}

} // namespace

void Painter::fill(const display::Graphics& graphics, const device::Affine& transform, double alpha) {
    for (const auto& piece : graphics.pieces()) {
        const double pieceAlpha = static_cast<double>(piece.argb >> 24) / 255.0 * alpha;
        const uint32_t a = lang::toInteger<uint8_t>(std::round(pieceAlpha * 255.0));
        // Tested after rounding, so a piece too faint to reach 1 of 255 is not sent.
        if (a == 0) {
            continue;
        }
        m_vertices.clear();
        for (const auto& v : piece.triangles) {
            m_vertices.push_back(apply(transform, v.x, v.y));
        }
        m_renderer.fillTriangles(m_vertices, (a << 24) | (piece.argb & 0xFFFFFFu));
    }
}

void Painter::image(const device::Image& image, const device::Rect& source, const device::Affine& transform,
                    double alpha) {
    if (!image || source.width <= 0 || source.height <= 0 || alpha <= 0) {
        return;
    }
    // The source's position is left out: whichever part of the image is taken, it is drawn from
    // the local origin. For a rotated image this is the surrounding box, so one that only touches
    // the view with its box is still sent.
    const device::Rect drawn = transformBounds(transform, {0, 0, source.width, source.height});
    const device::Rect shown = intersect(drawn, m_visible);
    if (shown.width <= 0 || shown.height <= 0) {
        return;
    }
    m_renderer.drawImage(image, source, transform, alpha);
}

void Painter::clip(const std::optional<device::Rect>& clip) {
    // m_clipSet tells "no clip" from "nothing set yet"; without it a first call with no clip would
    // match the empty m_clip and never reach the renderer.
    if (m_clipSet && sameRect(clip, m_clip)) {
        return;
    }
    m_clip = clip;
    m_clipSet = true;
    m_visible = clip ? intersect(m_surface, *clip) : m_surface;
    m_renderer.setClip(clip);
}

} // namespace platform::draw
