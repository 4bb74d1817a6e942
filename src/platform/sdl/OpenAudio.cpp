/*
 * Asks for the mixer on the real device and, by whether that succeeded, returns playing or silent
 * audio; only the silent kind takes the clock.
 */
#include "platform/sdl/OpenAudio.h"

#include "platform/sdl/MixerAudio.h"
#include "platform/sdl/SilentAudio.h"

namespace platform::sdl {

std::unique_ptr<device::Audio> openAudio(std::function<double()> clock) {
    auto mixer = Mixer::acquire(Mixer::Output::Device);
    if (mixer->onDevice()) {
        return std::make_unique<MixerAudio>(std::move(mixer));
    }
    return std::make_unique<SilentAudio>(std::move(mixer), std::move(clock));
}

} // namespace platform::sdl
