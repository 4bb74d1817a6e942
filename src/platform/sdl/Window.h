// platform/sdl/Window.h
#pragma once

#include <memory>
#include "platform/device/Device.h"

namespace platform::sdl {

// The device of the real program: a window on the display, keyboard, clock, sound and decoders.
// Its open throws lang::Error with one line when there is no display.
std::unique_ptr<device::Device> makeWindowDevice();

} // namespace platform::sdl
