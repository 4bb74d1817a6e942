// Shared set-up of the game tests: a headless device that decodes real asset files, and pictures
// of display objects drawn offscreen.
#pragma once

#include "lang/Ref.h"
#include "platform/device/Pixels.h"
#include "platform/display/DisplayObject.h"

namespace gametest {

// Installs the device and a manifest of the program's images and fonts, which the views load.
// Safe to repeat.
void installDevice();

// The object drawn alone on a white stage of that size.
platform::device::Pixels draw(const lang::Ref<platform::display::DisplayObject>& object, int width, int height);

} // namespace gametest
