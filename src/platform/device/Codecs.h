// platform/device/Codecs.h
#pragma once

#include <memory>
#include <span>
#include <string>
#include "platform/device/Pixels.h"

namespace platform::device {

// A TrueType font, rasterised at any pixel size.
class FontFace {
public:
    virtual ~FontFace() = default;
    virtual std::string familyName() const = 0;
    // The text in one line, anti-aliased, in the colour 0xRRGGBB on transparent pixels.
    // An empty text gives an empty picture.
    virtual Image render(const std::string& text, int sizePixels, uint32_t rgb) = 0;
    // Height of one line at that size (ascent + descent), in pixels.
    virtual int lineHeight(int sizePixels) = 0;
};

// Decoders for asset files; each throws lang::Error naming `name` when the bytes are not valid.
class Codecs {
public:
    virtual ~Codecs() = default;
    virtual Image decodeImage(std::span<const unsigned char> bytes, const std::string& name) = 0;
    virtual std::shared_ptr<FontFace> decodeFont(std::span<const unsigned char> bytes, const std::string& name) = 0;
};

} // namespace platform::device
