// platform/sdl/OpenAudio.h
#pragma once

#include <functional>
#include <memory>
#include "platform/device/Audio.h"

namespace platform::sdl {

// The sound device through SDL_mixer; without one, a warning on stderr and silent audio whose
// playbacks finish on `clock`.
std::unique_ptr<device::Audio> openAudio(std::function<double()> clock);

} // namespace platform::sdl
