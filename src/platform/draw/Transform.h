// platform/draw/Transform.h
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include "platform/device/Renderer.h"

// 2-D affine helpers shared by the display list's bounds and the stage walk.
namespace platform::draw {

// outer after inner: a point goes through inner first.
inline device::Affine concat(const device::Affine& outer, const device::Affine& inner) {
    return {outer.a * inner.a + outer.c * inner.b,
            outer.b * inner.a + outer.d * inner.b,
            outer.a * inner.c + outer.c * inner.d,
            outer.b * inner.c + outer.d * inner.d,
            outer.a * inner.tx + outer.c * inner.ty + outer.tx,
            outer.b * inner.tx + outer.d * inner.ty + outer.ty};
}

inline device::Vertex apply(const device::Affine& m, double x, double y) {
    return {m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty};
}

// Null for a transform that flattens everything onto a line.
inline std::optional<device::Affine> invert(const device::Affine& m) {
    const double det = m.a * m.d - m.b * m.c;
    if (det == 0 || !std::isfinite(det)) {
        return std::nullopt;
    }
    device::Affine r;
    r.a = m.d / det;
    r.b = -m.b / det;
    r.c = -m.c / det;
    r.d = m.a / det;
    r.tx = -(r.a * m.tx + r.c * m.ty);
    r.ty = -(r.b * m.tx + r.d * m.ty);
    return r;
}

// Translate, then rotate by degrees (clockwise on screen, y down), then scale.
inline device::Affine fromParts(double x, double y, double rotationDegrees, double scaleX, double scaleY) {
    double sin = 0;
    double cos = 1;
    if (rotationDegrees != 0) {
        const double radians = rotationDegrees * (M_PI / 180.0);
        sin = std::sin(radians);
        cos = std::cos(radians);
    }
    return {cos * scaleX, sin * scaleX, -sin * scaleY, cos * scaleY, x, y};
}

// The axis-aligned box around a rectangle after the transform.
inline device::Rect transformBounds(const device::Affine& m, const device::Rect& r) {
    const device::Vertex corners[] = {apply(m, r.x, r.y), apply(m, r.x + r.width, r.y), apply(m, r.x, r.y + r.height),
                                      apply(m, r.x + r.width, r.y + r.height)};
    double minX = corners[0].x;
    double maxX = corners[0].x;
    double minY = corners[0].y;
    double maxY = corners[0].y;
    for (const auto& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

inline device::Rect unite(const device::Rect& a, const device::Rect& b) {
    const double x0 = std::min(a.x, b.x);
    const double y0 = std::min(a.y, b.y);
    const double x1 = std::max(a.x + a.width, b.x + b.width);
    const double y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// An empty intersection is a rectangle of size 0.
inline device::Rect intersect(const device::Rect& a, const device::Rect& b) {
    const double x0 = std::max(a.x, b.x);
    const double y0 = std::max(a.y, b.y);
    const double x1 = std::min(a.x + a.width, b.x + b.width);
    const double y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}

inline void uniteInto(std::optional<device::Rect>& into, const device::Rect& r) {
    into = into ? unite(*into, r) : r;
}

} // namespace platform::draw
