// game/graphics/PostGameView.h
#pragma once

#include "lang/Ref.h"
#include "lang/Registration.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

namespace com::dravik::zantrovel::graphics {

// gfx/intro.png, its top-left corner at the origin, shown at scale 2.
class PostGameView : public platform::display::Sprite {
    LANG_CLASS(PostGameView)
    PostGameView();

    lang::Ref<platform::display::BitmapData> bmd;
    lang::Ref<platform::display::Bitmap> bmp;
};

} // namespace com::dravik::zantrovel::graphics
