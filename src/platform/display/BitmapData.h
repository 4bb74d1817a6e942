// platform/display/BitmapData.h
#pragma once

#include "lang/Object.h"
#include "lang/Registration.h"
#include "platform/device/Pixels.h"

namespace platform::display {

// A decoded picture, shared by every Bitmap that shows it.
class BitmapData : public lang::Object {
    LANG_CLASS(BitmapData)
    explicit BitmapData(device::Image image = nullptr);

    int get_width() const { return m_image ? m_image->width : 0; }
    int get_height() const { return m_image ? m_image->height : 0; }
    const device::Image& image() const { return m_image; }

private:
    device::Image m_image;
};

} // namespace platform::display
