// platform/display/Bitmap.h
#pragma once

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace platform::display {

// Shows a BitmapData with its top-left corner at the origin, nearest-neighbour at any scale.
// Without bitmap data it is empty.
class Bitmap : public DisplayObject {
    LANG_CLASS(Bitmap)
    explicit Bitmap(lang::Ref<BitmapData> bitmapData = nullptr, bool smoothing = false);
    ~Bitmap() override;

    lang::Ref<BitmapData> bitmapData;
    bool smoothing = false; // kept, not used: pixel art is always drawn nearest-neighbour

    std::optional<device::Rect> getLocalBounds() const override;
    void drawContent(draw::Painter& painter, const device::Affine& transform, double alpha) override;
    bool takeOwnChanges() override;

private:
    // Held, so that another bitmap data made at the same address is not taken for this one.
    lang::Ref<BitmapData> m_drawnData;
    uint64_t m_drawnVersion = 0;
};

} // namespace platform::display
