// platform/sdl/SurfacePixels.h
#pragma once

#include <SDL2/SDL.h>
#include "platform/device/Pixels.h"

namespace platform::sdl {

// Copies a surface of any format into 0xAARRGGBB pixels; false when SDL cannot convert it.
bool copyPixels(SDL_Surface& surface, device::Pixels& pixels);

} // namespace platform::sdl
