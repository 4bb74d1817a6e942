// platform/device/Pixels.h
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::device {

// A picture in memory: row-major, 0xAARRGGBB per pixel, straight (not premultiplied) alpha.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;

    uint32_t at(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
};

// Shared and immutable once made, so a renderer may cache what it uploads for as long as the
// picture lives (it holds a weak_ptr to notice when it is gone).
using Image = std::shared_ptr<const Pixels>;

} // namespace platform::device
