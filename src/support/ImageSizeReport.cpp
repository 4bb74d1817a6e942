// support/ImageSizeReport.cpp
#include "support/ImageSizeReport.h"

#include <cstdio>
#include <set>
#include <string>

namespace com::dravik {

void ImageSizeReport::check(const platform::display::BitmapData* image, int64_t neededWidth, int64_t neededHeight) {
    if (!image || image->assetId().empty()) {
        return;
    }
    // Both sides must be large enough: a 64 x 16 image fails a need of 48 x 32.
    if (image->get_width() >= neededWidth && image->get_height() >= neededHeight) {
        return;
    }
    static std::set<std::string> reported;
    // The insertion fails for an asset already reported, so a later, larger need for the same
    // image prints nothing. Images that pass are not recorded and are compared again each time.
    if (!reported.insert(image->assetId()).second) {
        return;
    }
    std::fprintf(stderr, "Asset \"%s\" is %d x %d pixels, smaller than the %lld x %lld the game draws from it\n",
                 image->assetId().c_str(), image->get_width(), image->get_height(), static_cast<long long>(neededWidth),
                 static_cast<long long>(neededHeight));
}

} // namespace com::dravik
