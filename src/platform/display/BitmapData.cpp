// platform/display/BitmapData.cpp
#include "platform/display/BitmapData.h"

#include <utility>

namespace platform::display {

// Holds a picture that others may share and copies it on the first write. Writes go to a private
// copy until image() makes that copy the current picture, after which the next write copies again:
// two writes in a row cost one copy, but two writes with image() between them cost two.
BitmapData::BitmapData(device::Image image, std::string assetId)
    : m_image(std::move(image))
    , m_assetId(std::move(assetId)) {}

const device::Image& BitmapData::image() const {
    if (m_written) {
        // Handed out as they are; the next write copies again, so what was handed out never changes.
        m_image = std::move(m_written);
        m_written = nullptr;
    }
    return m_image;
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    // Reads the private copy directly instead of calling image(), so mixing reads and writes
    // causes no extra copies.
    const device::Pixels* pixels = m_written ? m_written.get() : m_image.get();
    if (!pixels || x < 0 || y < 0 || x >= pixels->width || y >= pixels->height) {
        return 0;
    }
    return pixels->at(x, y);
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    // The limits come from m_image, which has the same size as the private copy.
    if (!m_image || x < 0 || y < 0 || x >= m_image->width || y >= m_image->height) {
        return;
    }
    if (!m_written) {
        m_written = std::make_shared<device::Pixels>(*m_image);
    }
    m_written->argb[static_cast<size_t>(y) * m_written->width + x] = argb;
    ++m_version;
}

} // namespace platform::display

LANG_REGISTER(platform::display::BitmapData, "platform.display.BitmapData", lang::Object, [](auto& c) {
    c.constructor()
        .template property<&platform::display::BitmapData::get_width>("width")
        .template property<&platform::display::BitmapData::get_height>("height");
})
