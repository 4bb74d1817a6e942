// game/graphics/ObstacleView.h
#pragma once

#include <string>
#include <vector>
#include "lang/Ref.h"
#include "lang/Registration.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

namespace com::dravik::zantrovel::graphics {

// A random image of bmpList, the middle of its bottom edge at the origin, shown at scale 2.
class ObstacleView : public platform::display::Sprite {
    LANG_CLASS(ObstacleView)
    ObstacleView();

    static const std::vector<std::string> bmpList;

    lang::Ref<platform::display::BitmapData> bmd;
    lang::Ref<platform::display::Bitmap> bmp;
};

} // namespace com::dravik::zantrovel::graphics
