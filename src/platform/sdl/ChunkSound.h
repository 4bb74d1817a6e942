// platform/sdl/ChunkSound.h
#pragma once

#include <memory>
#include "platform/device/Audio.h"
#include "platform/sdl/Handles.h"
#include "platform/sdl/Mixer.h"

namespace platform::sdl {

// A sound or a piece of music decoded into the mixer's format; keeps the mixer open while it lives.
class ChunkSound final : public device::SoundData {
public:
    ChunkSound(std::shared_ptr<Mixer> mixer, Chunk chunk)
        : m_mixer(std::move(mixer))
        , m_chunk(std::move(chunk)) {}

    double duration() const override { return m_mixer->secondsOf(m_chunk->alen); }
    Mix_Chunk& chunk() const { return *m_chunk; }
    Mixer& mixer() const { return *m_mixer; }

private:
    std::shared_ptr<Mixer> m_mixer; // declared first: the chunk is freed before the mixer closes
    Chunk m_chunk;
};

} // namespace platform::sdl
