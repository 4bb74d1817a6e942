// game/graphics/BackgroundView.h
#pragma once

#include "lang/Ref.h"
#include "lang/Registration.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

namespace com::dravik::zantrovel::graphics {

// gfx/recinto.png, its top-left corner at the origin, shown at scale 2.
class BackgroundView : public platform::display::Sprite {
    LANG_CLASS(BackgroundView)
    BackgroundView();

    lang::Ref<platform::display::BitmapData> bmd;
    lang::Ref<platform::display::Bitmap> bmp;
};

} // namespace com::dravik::zantrovel::graphics
