// platform/AssetHeader.h
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include "platform/AssetType.h"

namespace platform {

// What the first bytes of an asset file say about it, read before anything decodes it: that the file
// is of its kind, and how large a PNG image will be once decoded. Every failure is a lang::Error whose
// text says what is wrong with the file (the caller names the asset).
class AssetHeader {
public:
    // Enough bytes of a file for every check here.
    static constexpr size_t kLength = 24;
    // The largest image the game decodes: its own are a few hundred pixels a side; past these an image
    // would cost more memory and drawing time than the machine should give a picture.
    static constexpr int64_t kMaxImageSide = 8192;
    static constexpr int64_t kMaxImageBytes = int64_t{64} << 20; // decoded, 4 bytes a pixel

    struct Size {
        int width = 0;
        int height = 0;
    };

    // PNG for IMAGE (within the limits), WAV or MP3 for SOUND and MUSIC, TrueType for FONT;
    // BINARY and TEXT may hold anything.
    static void check(AssetType kind, std::span<const unsigned char> head);
    // The size a PNG declares; throws when the bytes are no PNG or the size is beyond the limits.
    static Size pngSize(std::span<const unsigned char> head);
};

} // namespace platform
