/*
 * Factory functions that hand out the SDL renderer, decoders and decoded sounds behind the device
 * interfaces, so callers need no SDL types.
 */
#include "platform/sdl/Offscreen.h"

#include "platform/sdl/ChunkSound.h"
#include "platform/sdl/Mixer.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlCodecs.h"

namespace platform::sdl {

std::unique_ptr<device::Renderer> makeOffscreenRenderer() {
    return std::make_unique<OffscreenRenderer>();
}

std::unique_ptr<device::Codecs> makeCodecs() {
    return std::make_unique<SdlCodecs>();
}

std::shared_ptr<device::SoundData> decodeSound(std::span<const unsigned char> bytes, const std::string& name,
                                               bool music) {
    auto mixer = Mixer::acquire(Mixer::Output::Dummy);
    auto chunk = mixer->decode(bytes, name, music);
    // The mixer goes to the sound along with the chunk instead of being released here.
    return std::make_shared<ChunkSound>(std::move(mixer), std::move(chunk));
}

} // namespace platform::sdl
