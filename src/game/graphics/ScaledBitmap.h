// game/graphics/ScaledBitmap.h
#pragma once

#include "lang/Ref.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

namespace com::dravik::zantrovel::graphics {

// Where the image lies against the view's origin.
enum class Anchor { TopLeft, BottomCentre };

// Adds the image to the view as a bitmap at scale 2, the size of all of the game's pixel art, and
// returns the bitmap (the view keeps it as its `bmp`).
lang::Ref<platform::display::Bitmap> addScaledBitmap(platform::display::Sprite& view,
                                                     const lang::Ref<platform::display::BitmapData>& data,
                                                     Anchor anchor = Anchor::TopLeft);

} // namespace com::dravik::zantrovel::graphics
