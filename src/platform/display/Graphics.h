// platform/display/Graphics.h
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>
#include "lang/Object.h"
#include "lang/Registration.h"
#include "platform/device/Renderer.h"

namespace platform::display {

// The vector drawing of a Sprite or Shape, kept as triangles in the owner's coordinates so that
// drawing a frame only transforms them. Fills and outlines are drawn in the order they were made.
class Graphics : public lang::Object {
    LANG_CLASS(Graphics)
    // One colour's run of triangles (three vertices each).
    struct Piece {
        std::vector<device::Vertex> triangles;
        uint32_t argb = 0;
    };

    // No thickness (the default) draws no outline; a thickness of 0 is one pixel wide.
    void lineStyle(double thickness = std::numeric_limits<double>::quiet_NaN(), uint32_t color = 0, double alpha = 1.0);
    void beginFill(uint32_t color = 0, double alpha = 1.0);
    void endFill();
    void drawRect(double x, double y, double width, double height);
    void drawCircle(double x, double y, double radius);
    void clear();

    const std::vector<Piece>& pieces() const { return m_pieces; }
    const std::optional<device::Rect>& bounds() const { return m_bounds; }
    // Counts the changes to what the drawing shows.
    uint64_t version() const { return m_version; }

private:
    void add(std::vector<device::Vertex> triangles, uint32_t argb, const device::Rect& bounds);

    std::optional<uint32_t> m_fill; // 0xAARRGGBB while a fill is open
    std::optional<uint32_t> m_line;
    double m_lineThickness = 0;
    std::vector<Piece> m_pieces;
    std::optional<device::Rect> m_bounds;
    uint64_t m_version = 0;
};

} // namespace platform::display
