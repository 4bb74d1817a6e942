#include "platform/sdl/ChunkSound.h"

#include <system_error>

namespace platform::sdl {

std::shared_ptr<ChunkSound> ChunkSound::decode(const std::shared_ptr<Mixer>& mixer,
                                               std::span<const unsigned char> bytes, const std::string& name,
                                               bool music) {
    if (music) {
        try {
            return std::make_shared<ChunkSound>(mixer, std::make_unique<BackgroundDecode>(mixer, bytes, name, music));
        } catch (const std::system_error&) {
            // No thread to be had: decoded here, as a sound is.
        }
    }
    return std::make_shared<ChunkSound>(mixer, mixer->decode(bytes, name, music));
}

} // namespace platform::sdl
