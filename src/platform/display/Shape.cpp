// platform/display/Shape.cpp
#include "platform/display/Shape.h"

namespace platform::display {

Shape::Shape()
    : graphics(lang::make<Graphics>()) {}

Shape::~Shape() = default;

} // namespace platform::display

LANG_REGISTER(platform::display::Shape, "platform.display.Shape", platform::display::DisplayObject,
              [](auto& c) { c.constructor().template field<&platform::display::Shape::graphics>("graphics"); })
