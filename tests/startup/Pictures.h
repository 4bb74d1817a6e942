// startup/Pictures.h
#pragma once

#include <string>
#include "platform/device/Pixels.h"

namespace startup_tests {

// Region of a captured frame, in stage pixels, right and bottom excluded.
struct Area {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The score panel with its two texts.
inline constexpr Area kPanelArea{0, 0, 270, 48};

// The share of the frame's pixels in `area`, outside the panel, that show the image asset doubled
// from the stage's top-left corner (only where the image is opaque).
double shareShowing(const platform::device::Pixels& frame, const std::string& imageAsset, const Area& area);

// The number of pixels in `area` that differ between two frames.
int differingPixels(const platform::device::Pixels& first, const platform::device::Pixels& second, const Area& area);

} // namespace startup_tests
