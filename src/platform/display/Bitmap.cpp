// platform/display/Bitmap.cpp
#include "platform/display/Bitmap.h"

#include "platform/draw/Painter.h"

namespace platform::display {

// Shows a bitmap data in the display tree by giving its size as bounds, painting its whole image
// through the given transform, and reporting whether it differs from what was last seen. The
// bitmap data may be null or hold no image; then there are no bounds and nothing is painted.
Bitmap::Bitmap(lang::Ref<BitmapData> bitmapData, bool smoothing)
    : bitmapData(std::move(bitmapData))
    , smoothing(smoothing) {}

Bitmap::~Bitmap() = default;

std::optional<device::Rect> Bitmap::getLocalBounds() const {
    if (!bitmapData || !bitmapData->image()) {
        return std::nullopt;
    }
    return device::Rect{0, 0, static_cast<double>(bitmapData->get_width()),
                        static_cast<double>(bitmapData->get_height())};
}

void Bitmap::drawContent(draw::Painter& painter, const device::Affine& transform, double alpha) {
    if (bitmapData && bitmapData->image()) {
        const auto& image = bitmapData->image();
        painter.image(image, {0, 0, static_cast<double>(image->width), static_cast<double>(image->height)}, transform,
                      alpha);
    }
}

bool Bitmap::takeOwnChanges() {
    bool changed = DisplayObject::takeOwnChanges();
    // Compared by reference as well as by version, since a different bitmap data can carry the
    // same version number.
    if (bitmapData != m_drawnData) {
        m_drawnData = bitmapData;
        changed = true;
    }
    if (bitmapData) {
        // Joined with |= and no short circuit, so the version is remembered even when a change was
        // already found.
        changed |= remember(m_drawnVersion, bitmapData->version()); // equal versions, equal pixels
    }
    return changed;
}

} // namespace platform::display

LANG_REGISTER(platform::display::Bitmap, "platform.display.Bitmap", platform::display::DisplayObject, [](auto& c) {
    c.constructor()
        .template field<&platform::display::Bitmap::bitmapData>("bitmapData")
        .template field<&platform::display::Bitmap::smoothing>("smoothing");
})
