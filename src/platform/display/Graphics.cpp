// platform/display/Graphics.cpp
#include "platform/display/Graphics.h"

#include <algorithm>
#include <cmath>
#include "lang/ToInteger.h"
#include "platform/draw/Transform.h"

namespace platform::display {

namespace {

// Turns rectangles and circles into coloured triangles in the owner's coordinates. The fill and
// line styles are state that later shapes read: a shape adds its fill first, then its outline on
// top, and adds nothing for a style that is not set. Both go through one method that joins them to
// the drawing, widens the bounds and raises the version by which owners notice a change. An alpha
// of 0.5 with colour 0xFF0000 becomes 0x80FF0000; a NaN alpha counts as opaque.
uint32_t argbOf(uint32_t rgb, double alpha) {
    const double clamped = std::clamp(std::isnan(alpha) ? 1.0 : alpha, 0.0, 1.0);
    return (static_cast<uint32_t>(std::lround(clamped * 255.0)) << 24) | (rgb & 0xFFFFFFu);
}

// The corners must go round the outline in order, since the two triangles share the diagonal from
// p0 to p2.
void quad(std::vector<device::Vertex>& out, device::Vertex p0, device::Vertex p1, device::Vertex p2,
          device::Vertex p3) {
    out.insert(out.end(), {p0, p1, p2, p0, p2, p3});
}

// Enough segments that the polygon's edge stays within a fraction of a pixel of the circle at scale 2.
int segmentsFor(double radius) {
    // Roughly one segment per two units of circumference: radius 5 gives 16, raised to 24; radius
    // 100 gives 315; radius 300 gives 943, cut to 720.
    return std::clamp(lang::toInteger<int>(std::ceil(M_PI * std::abs(radius))), 24, 720);
}

} // namespace

void Graphics::lineStyle(double thickness, uint32_t color, double alpha) {
    if (std::isnan(thickness)) {
        m_line.reset();
        return;
    }
    m_line = argbOf(color, alpha);
    m_lineThickness = std::max(thickness, 1.0);
}

void Graphics::beginFill(uint32_t color, double alpha) {
    m_fill = argbOf(color, alpha);
}

void Graphics::endFill() {
    m_fill.reset();
}

void Graphics::clear() {
    // Clearing an empty drawing shows nothing new, so the version stays. The styles are reset
    // either way.
    if (!m_pieces.empty()) {
        ++m_version;
    }
    m_fill.reset();
    m_line.reset();
    m_pieces.clear();
    m_bounds.reset();
}

void Graphics::add(std::vector<device::Vertex> triangles, uint32_t argb, const device::Rect& bounds) {
    draw::uniteInto(m_bounds, bounds);
    ++m_version;
    // Only the last piece may take more triangles, as joining an earlier one would change what
    // covers what: red, red, blue, red ends up as three pieces.
    if (!m_pieces.empty() && m_pieces.back().argb == argb) {
        auto& last = m_pieces.back().triangles;
        last.insert(last.end(), triangles.begin(), triangles.end());
        return;
    }
    m_pieces.push_back({std::move(triangles), argb});
}

void Graphics::drawRect(double x, double y, double width, double height) {
    if (m_fill) {
        std::vector<device::Vertex> fill;
        quad(fill, {x, y}, {x + width, y}, {x + width, y + height}, {x, y + height});
        add(std::move(fill), *m_fill, {x, y, width, height});
    }
    if (m_line) {
        const double h = m_lineThickness / 2;
        // A negative width or height swaps the edges, so they are sorted before the outline is
        // offset from them.
        const double x0 = std::min(x, x + width);
        const double x1 = std::max(x, x + width);
        const double y0 = std::min(y, y + height);
        const double y1 = std::max(y, y + height);
        std::vector<device::Vertex> line;
        // The outline straddles the edge, and the corners belong to the top and bottom strips. For
        // a 10 by 10 square at 0, 0 with thickness 2, the top covers -1 to 11 across and -1 to 1
        // down, and the left side runs from 1 to 9.
        quad(line, {x0 - h, y0 - h}, {x1 + h, y0 - h}, {x1 + h, y0 + h}, {x0 - h, y0 + h}); // top
        quad(line, {x0 - h, y1 - h}, {x1 + h, y1 - h}, {x1 + h, y1 + h}, {x0 - h, y1 + h}); // bottom
        quad(line, {x0 - h, y0 + h}, {x0 + h, y0 + h}, {x0 + h, y1 - h}, {x0 - h, y1 - h}); // left
        quad(line, {x1 - h, y0 + h}, {x1 + h, y0 + h}, {x1 + h, y1 - h}, {x1 - h, y1 - h}); // right
        add(std::move(line), *m_line, {x0 - h, y0 - h, x1 - x0 + 2 * h, y1 - y0 + 2 * h});
    }
}

void Graphics::drawCircle(double x, double y, double radius) {
    const int n = segmentsFor(radius);
    auto at = [&](int i, double r) {
        const double angle = 2 * M_PI * i / n;
        return device::Vertex{x + r * std::cos(angle), y + r * std::sin(angle)};
    };
    if (m_fill) {
        std::vector<device::Vertex> fill;
        fill.reserve(static_cast<size_t>(n) * 3);
        for (int i = 0; i < n; ++i) {
            fill.insert(fill.end(), {device::Vertex{x, y}, at(i, radius), at(i + 1, radius)});
        }
        add(std::move(fill), *m_fill, {x - radius, y - radius, 2 * radius, 2 * radius});
    }
    if (m_line) {
        const double h = m_lineThickness / 2;
        std::vector<device::Vertex> line;
        line.reserve(static_cast<size_t>(n) * 6);
        for (int i = 0; i < n; ++i) {
            // Each segment is a quad between the inner and outer circle: radius 10 with thickness
            // 2 spans 9 to 11, and the bounds use the 11.
            quad(line, at(i, radius - h), at(i, radius + h), at(i + 1, radius + h), at(i + 1, radius - h));
        }
        const double outer = radius + h;
        add(std::move(line), *m_line, {x - outer, y - outer, 2 * outer, 2 * outer});
    }
}

} // namespace platform::display

LANG_REGISTER(platform::display::Graphics, "platform.display.Graphics", lang::Object, [](auto& c) {
    using D = platform::display::Graphics;
    c.constructor()
        .template method<&D::lineStyle>("lineStyle")
        .template method<&D::beginFill>("beginFill")
        .template method<&D::endFill>("endFill")
        .template method<&D::drawRect>("drawRect")
        .template method<&D::drawCircle>("drawCircle")
        .template method<&D::clear>("clear");
})
