// platform/display/BitmapData.cpp
#include "platform/display/BitmapData.h"

#include <utility>

namespace platform::display {

BitmapData::BitmapData(device::Image image, std::string assetId)
    : m_image(std::move(image))
    , m_assetId(std::move(assetId)) {}

} // namespace platform::display

LANG_REGISTER(platform::display::BitmapData, "platform.display.BitmapData", lang::Object, [](auto& c) {
    c.constructor()
        .template property<&platform::display::BitmapData::get_width>("width")
        .template property<&platform::display::BitmapData::get_height>("height");
})
