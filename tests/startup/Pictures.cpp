/*
 * Measures captured frames for the start-up tests: how much of an image asset shows in a frame,
 * and how many pixels differ between two frames. Both visit only the part of the area that lies
 * within the pictures, and both allow small colour differences.
 */
#include "startup/Pictures.h"

#include <algorithm>
#include <cstdlib>
#include "platform/Assets.h"
#include "platform/display/BitmapData.h"

namespace startup_tests {

namespace {
bool inPanel(int x, int y) {
    return x >= kPanelArea.left && x < kPanelArea.right && y >= kPanelArea.top && y < kPanelArea.bottom;
}

// Compares the three low bytes one by one and ignores the top one, alpha. A difference of 8 still
// passes: 0x10 matches 0x18 but not 0x19.
bool sameColour(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 8) {
            return false;
        }
    }
    return true;
}
} // namespace

double shareShowing(const platform::device::Pixels& frame, const std::string& imageAsset, const Area& area) {
    auto bitmap = platform::Assets::getBitmapData(imageAsset, false);
    const auto& image = *bitmap->image();
    int covered = 0;
    int showing = 0;
    // The image is shown doubled, so a 400 pixel wide image can cover 800 frame pixels; this limit
    // keeps x / 2 inside it.
    const int right = std::min({area.right, frame.width, image.width * 2});
    const int bottom = std::min({area.bottom, frame.height, image.height * 2});
    for (int y = area.top; y < bottom; ++y) {
        for (int x = area.left; x < right; ++x) {
            const uint32_t expected = image.at(x / 2, y / 2);
            if (inPanel(x, y) || (expected >> 24) != 0xFF) {
                continue;
            }
            ++covered;
            showing += sameColour(frame.at(x, y), expected);
        }
    }
    // With no opaque pixel to compare, the share is 0 rather than a division by zero.
    return covered ? static_cast<double>(showing) / covered : 0.0;
}

int differingPixels(const platform::device::Pixels& first, const platform::device::Pixels& second, const Area& area) {
    int count = 0;
    const int right = std::min({area.right, first.width, second.width});
    const int bottom = std::min({area.bottom, first.height, second.height});
    for (int y = area.top; y < bottom; ++y) {
        for (int x = area.left; x < right; ++x) {
            count += !sameColour(first.at(x, y), second.at(x, y));
        }
    }
    return count;
}

} // namespace startup_tests
