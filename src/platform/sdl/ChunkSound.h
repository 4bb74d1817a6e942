// platform/sdl/ChunkSound.h
#pragma once

#include <memory>
#include <span>
#include <string>
#include "platform/device/Audio.h"
#include "platform/sdl/BackgroundDecode.h"
#include "platform/sdl/Handles.h"
#include "platform/sdl/Mixer.h"

namespace platform::sdl {

// A sound or a piece of music decoded into the mixer's format, now or in the background; keeps the
// mixer open while it lives. Used only on the main thread.
class ChunkSound final : public device::SoundData {
public:
    // A sound decoded now; music on a thread of its own (or now, when no thread can be had).
    // Throws lang::Error naming the file when a sound cannot be decoded; music throws on first use.
    static std::shared_ptr<ChunkSound> decode(const std::shared_ptr<Mixer>& mixer, std::span<const unsigned char> bytes,
                                              const std::string& name, bool music);

    ChunkSound(std::shared_ptr<Mixer> mixer, Chunk chunk)
        : m_mixer(std::move(mixer))
        , m_chunk(std::move(chunk)) {}
    ChunkSound(std::shared_ptr<Mixer> mixer, std::unique_ptr<BackgroundDecode> decoding)
        : m_mixer(std::move(mixer))
        , m_decoding(std::move(decoding)) {}

    // Waits for a decode in the background.
    double duration() const override { return m_mixer->secondsOf(chunk().alen); }
    // Whether the samples are there, without waiting.
    bool isReady() const { return !m_decoding || m_decoding->isDone(); }
    // Waits for a decode in the background; throws lang::Error naming the file when it failed.
    Mix_Chunk& chunk() const {
        if (m_decoding) {
            m_chunk = m_decoding->take();
            m_decoding.reset();
        }
        return *m_chunk;
    }
    Mixer& mixer() const { return *m_mixer; }

private:
    std::shared_ptr<Mixer> m_mixer; // declared first: the chunk is freed before the mixer closes
    mutable Chunk m_chunk;
    mutable std::unique_ptr<BackgroundDecode> m_decoding;
};

} // namespace platform::sdl
