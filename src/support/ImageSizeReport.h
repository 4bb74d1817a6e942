// support/ImageSizeReport.h
#pragma once

#include <cstdint>
#include "platform/display/BitmapData.h"

namespace com::dravik {

// Tells, on standard error, that an image asset is smaller than what the game draws from it (a
// sheet without the cells its animations show, a title or panel picture cut short): it would be
// drawn silently in part or not at all. Once per asset; the game goes on as it is.
class ImageSizeReport {
public:
    ImageSizeReport() = delete;

    // Nothing for no image, an image made by the program, or one at least that large.
    static void check(const platform::display::BitmapData* image, int64_t neededWidth, int64_t neededHeight);
};

} // namespace com::dravik
