// game/graphics/HitView.h
#pragma once

#include "lang/Registration.h"
#include "platform/display/Shape.h"

namespace com::dravik::zantrovel::graphics {

// A half-transparent magenta disc centred on the origin.
class HitView : public platform::display::Shape {
    LANG_CLASS(HitView)
    explicit HitView(double radius = 0);
};

} // namespace com::dravik::zantrovel::graphics
