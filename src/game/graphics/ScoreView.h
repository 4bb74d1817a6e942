// game/graphics/ScoreView.h
#pragma once

#include <string>
#include "lang/Ref.h"
#include "lang/Registration.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace com::dravik::zantrovel::graphics {

// The score panel: the panel image at scale 2 with the kill count and the energy over it.
class ScoreView : public platform::display::Sprite {
    LANG_CLASS(ScoreView)
    explicit ScoreView(const std::string& initialText = "");

    virtual void updateEnergy(std::string value);
    virtual void updateScore(std::string value);

    lang::Ref<platform::text::TextField> text; // the kill count
    lang::Ref<platform::text::TextField> energy;
    lang::Ref<platform::text::TextFormat> format; // shared by both fields
    lang::Ref<platform::display::BitmapData> bmd;
    lang::Ref<platform::display::Bitmap> bmp;
};

} // namespace com::dravik::zantrovel::graphics
