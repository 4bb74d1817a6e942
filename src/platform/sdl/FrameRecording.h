// platform/sdl/FrameRecording.h
#pragma once

#include <optional>
#include <span>
#include <vector>
#include "platform/device/Renderer.h"

namespace platform::sdl {

// One frame's draw calls, kept so that they can be drawn once the frame's size is known: the window
// draws only as far to the right and down as anything reaches, however large the window is.
class FrameRecording {
public:
    // Starts a frame for a stage of width x height pixels.
    void begin(int width, int height);
    void setClip(const std::optional<device::Rect>& clip);
    void drawImage(const device::Image& image, const device::Rect& source, const device::Affine& transform,
                   double alpha);
    void fillTriangles(std::span<const device::Vertex> triangles, uint32_t argb);

    // How far right and down from the top-left corner the draws may reach, in whole pixels within
    // the stage; every pixel beyond stays the background colour.
    int usedWidth() const { return m_usedWidth; }
    int usedHeight() const { return m_usedHeight; }

    // Makes the same calls, in the same order, on another renderer, between its beginFrame and endFrame.
    void replay(device::Renderer& renderer) const;

private:
    enum class Kind { Clip, Image, Fill };
    struct Step {
        Kind kind = Kind::Clip;
        std::optional<device::Rect> clip;
        device::Image image;
        device::Rect source;
        device::Affine transform;
        double alpha = 1;
        size_t first = 0; // vertices of a fill
        size_t count = 0;
        uint32_t argb = 0;
    };

    void reach(double minX, double minY, double maxX, double maxY);

    std::vector<Step> m_steps;
    std::vector<device::Vertex> m_vertices;
    std::optional<device::Rect> m_clip;
    int m_width = 1;
    int m_height = 1;
    int m_usedWidth = 0;
    int m_usedHeight = 0;
};

} // namespace platform::sdl
