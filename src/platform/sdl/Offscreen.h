// platform/sdl/Offscreen.h
#pragma once

#include <memory>
#include "platform/device/Codecs.h"
#include "platform/device/Renderer.h"

namespace platform::sdl {

// A renderer onto an offscreen surface: the same pixels as the window's, with no display at all.
std::unique_ptr<device::Renderer> makeOffscreenRenderer();
// PNG images and TrueType fonts; throws lang::Error when the decoder libraries cannot start.
std::unique_ptr<device::Codecs> makeCodecs();

} // namespace platform::sdl
