// game/graphics/PlayingGameView.h
#pragma once

#include "lang/Ref.h"
#include "lang/Registration.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

namespace com::dravik::zantrovel::graphics {

// gfx/intro.png, the middle of its bottom edge at the origin, shown at scale 2.
class PlayingGameView : public platform::display::Sprite {
    LANG_CLASS(PlayingGameView)
    PlayingGameView();

    lang::Ref<platform::display::BitmapData> bmd;
    lang::Ref<platform::display::Bitmap> bmp;
};

} // namespace com::dravik::zantrovel::graphics
