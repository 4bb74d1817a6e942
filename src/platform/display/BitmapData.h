// platform/display/BitmapData.h
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include "lang/Object.h"
#include "lang/Registration.h"
#include "platform/device/Pixels.h"

namespace platform::display {

// A decoded picture, shared by every Bitmap that shows it. The pixels may be shared with other
// bitmap data too (one decode of a file serves them all); the first write after a frame drew them
// takes a copy of its own, so a write never shows anywhere else.
class BitmapData : public lang::Object {
    LANG_CLASS(BitmapData)
    explicit BitmapData(device::Image image = nullptr, std::string assetId = {});

    int get_width() const { return m_image ? m_image->width : 0; }
    int get_height() const { return m_image ? m_image->height : 0; }
    // The pixels as they stand, immutable: a later write makes new ones.
    const device::Image& image() const;

    // 0xAARRGGBB; 0 outside the picture.
    uint32_t getPixel32(int x, int y) const;
    // Outside the picture nothing changes.
    void setPixel32(int x, int y, uint32_t argb);
    // Counts the writes to the pixels: equal versions, equal pixels.
    uint64_t version() const { return m_version; }
    // The asset it was loaded from; empty for a picture made by the program.
    const std::string& assetId() const { return m_assetId; }

private:
    mutable device::Image m_image;
    mutable std::shared_ptr<device::Pixels> m_written; // this object's own copy, while it is being written
    uint64_t m_version = 0;
    std::string m_assetId;
};

} // namespace platform::display
