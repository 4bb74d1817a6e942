// game/graphics/PreGameView.h
#pragma once

#include "lang/Ref.h"
#include "lang/Registration.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

namespace com::dravik::zantrovel::graphics {

// gfx/intro.png, its top-left corner at the origin, shown at scale 2.
class PreGameView : public platform::display::Sprite {
    LANG_CLASS(PreGameView)
    PreGameView();

    lang::Ref<platform::display::BitmapData> bmd;
    lang::Ref<platform::display::Bitmap> bmp;
};

} // namespace com::dravik::zantrovel::graphics
