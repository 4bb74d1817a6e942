// platform/device/Renderer.h
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include "platform/device/Pixels.h"

namespace platform::device {

// x' = a*x + c*y + tx, y' = b*x + d*y + ty (stage pixels).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;
};

struct Vertex {
    double x = 0, y = 0; // stage pixels
};

// One drawing surface: a window's back buffer or an offscreen surface. The stage walk calls
// beginFrame, any number of draws, then endFrame; the same calls give the same pixels offscreen.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Sizes the target if needed and clears it to the opaque colour 0xRRGGBB.
    virtual void beginFrame(int width, int height, uint32_t backgroundRgb) = 0;
    // Clips later draws to an axis-aligned rectangle in stage pixels; nullopt removes the clip.
    virtual void setClip(const std::optional<Rect>& clip) = 0;
    // Draws the source rectangle of image through the transform, nearest-neighbour, alpha in [0, 1].
    virtual void drawImage(const Image& image, const Rect& source, const Affine& transform, double alpha) = 0;
    // Fills triangles (three vertices each) with one 0xAARRGGBB colour, alpha-blended.
    virtual void fillTriangles(std::span<const Vertex> triangles, uint32_t argb) = 0;
    // Finishes the frame: a window shows it.
    virtual void endFrame() = 0;
    // Counts as a frame the same as the last one, without drawing it again; false when the renderer
    // cannot, and the frame must be drawn.
    virtual bool repeatLastFrame() { return false; }
    // The last finished frame.
    virtual Pixels capture() const = 0;
};

} // namespace platform::device
