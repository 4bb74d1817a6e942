// platform/sdl/SdlError.h
#pragma once

#include <string>

namespace platform::sdl {

// SDL's last error on one line, for our messages.
std::string sdlError();

} // namespace platform::sdl
