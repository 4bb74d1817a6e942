// platform/display/BitmapData.cpp
#include "platform/display/BitmapData.h"

namespace platform::display {

BitmapData::BitmapData(device::Image image)
    : m_image(std::move(image)) {}

} // namespace platform::display

LANG_REGISTER(platform::display::BitmapData, "platform.display.BitmapData", lang::Object, [](auto& c) {
    c.constructor()
        .template property<&platform::display::BitmapData::get_width>("width")
        .template property<&platform::display::BitmapData::get_height>("height");
})
