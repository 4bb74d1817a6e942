// platform/display/BitmapData.h
#pragma once

#include <cstdint>
#include <string>
#include "lang/Object.h"
#include "lang/Registration.h"
#include "platform/device/Pixels.h"

namespace platform::display {

// A decoded picture, shared by every Bitmap that shows it.
class BitmapData : public lang::Object {
    LANG_CLASS(BitmapData)
    explicit BitmapData(device::Image image = nullptr, std::string assetId = {});

    int get_width() const { return m_image ? m_image->width : 0; }
    int get_height() const { return m_image ? m_image->height : 0; }
    const device::Image& image() const { return m_image; }
    // Counts the writes to the pixels.
    uint64_t version() const { return m_version; }
    // The asset it was loaded from; empty for a picture made by the program.
    const std::string& assetId() const { return m_assetId; }

private:
    device::Image m_image;
    uint64_t m_version = 0;
    std::string m_assetId;
};

} // namespace platform::display
