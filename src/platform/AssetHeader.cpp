/*
 * Recognises asset files by their leading bytes and reads a PNG's declared size without decoding
 * it. check picks the test for the asset's kind and returns quietly or throws; for an image it
 * relies on pngSize, which also enforces the size limits. The helpers work on a span that may be
 * shorter than a full header, so a length test has to come before any direct indexing. No state is
 * kept between calls.
 */
#include "platform/AssetHeader.h"

#include <algorithm>
#include <string>
#include <string_view>
#include "lang/Error.h"

namespace platform {

namespace {

using Bytes = std::span<const unsigned char>;

// The length test comes first, so a short head gives false and is never read past its end. Bytes
// are compared as unsigned because a char such as \x89 may be negative.
bool startsWith(Bytes head, std::string_view magic, size_t offset = 0) {
    return head.size() >= offset + magic.size() &&
           std::equal(magic.begin(), magic.end(), head.begin() + static_cast<std::ptrdiff_t>(offset),
                      [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; });
}

// Does no bounds check: the caller must know that offset + 4 bytes exist. The bytes 00 00 01 00
// give 256.
uint32_t bigEndian(Bytes head, size_t offset) {
    return uint32_t{head[offset]} << 24 | uint32_t{head[offset + 1]} << 16 | uint32_t{head[offset + 2]} << 8 |
           uint32_t{head[offset + 3]};
}

bool isWav(Bytes head) {
    return startsWith(head, "RIFF") && startsWith(head, "WAVE", 8);
}

// An ID3 tag, or the sync bits of a first MPEG audio frame.
bool isMp3(Bytes head) {
    return startsWith(head, "ID3") || (head.size() >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0);
}

bool isTrueType(Bytes head) {
    // The explicit length is needed: built from the bare literal, the view would end at its
    // leading zero byte and match every file.
    return startsWith(head, std::string_view("\x00\x01\x00\x00", 4)) || startsWith(head, "true") ||
           startsWith(head, "OTTO") || startsWith(head, "ttcf");
}

} // namespace

AssetHeader::Size AssetHeader::pngSize(Bytes head) {
    // The signature, then the IHDR chunk, whose first fields are the width and the height.
    if (!startsWith(head, "\x89PNG\r\n\x1A\n") || !startsWith(head, "IHDR", 12) || head.size() < kLength) {
        throw lang::Error("it is not a PNG image");
    }
    // The signature fills bytes 0 to 7, the chunk length 8 to 11 and "IHDR" 12 to 15, so the
    // height ends at byte 24, exactly kLength.
    const int64_t width = bigEndian(head, 16);
    const int64_t height = bigEndian(head, 20);
    if (width == 0 || height == 0) {
        throw lang::Error("its PNG header gives no size");
    }
    // In 64 bits the product cannot overflow. 4096 x 4096 x 4 is exactly 64 MB and passes; 8192 x
    // 4096 has legal sides but needs 128 MB and is refused.
    if (width > kMaxImageSide || height > kMaxImageSide || width * height * 4 > kMaxImageBytes) {
        throw lang::Error("the image is " + std::to_string(width) + " x " + std::to_string(height) +
                          " pixels, beyond the limit of " + std::to_string(kMaxImageSide) + " pixels a side and " +
                          std::to_string(kMaxImageBytes >> 20) + " MB decoded");
    }
    return {static_cast<int>(width), static_cast<int>(height)};
}

void AssetHeader::check(AssetType kind, Bytes head) {
    if (head.empty() && kind != AssetType::BINARY && kind != AssetType::TEXT) {
        throw lang::Error("the file is empty");
    }
    switch (kind) {
    case AssetType::IMAGE:
        pngSize(head);
        return;
    case AssetType::SOUND:
    case AssetType::MUSIC:
        if (!isWav(head) && !isMp3(head)) {
            throw lang::Error("it is neither a WAV nor an MP3 sound");
        }
        return;
    case AssetType::FONT:
        if (!isTrueType(head)) {
            throw lang::Error("it is not a TrueType font");
        }
        return;
    case AssetType::BINARY:
    case AssetType::TEXT:
        return;
    }
}

} // namespace platform
