// platform/sdl/MixerAudio.h
#pragma once

#include <map>
#include <memory>
#include <vector>
#include "platform/device/Audio.h"
#include "platform/sdl/ChunkSound.h"
#include "platform/sdl/Mixer.h"

namespace platform::sdl {

// Playbacks on the mixer's channels, each loop from its start position; a playback is reported
// finished when its last loop ends, and never once stopped. Music decodes in the background: a
// playback of it asked for before its samples are there starts as soon as they are.
class MixerAudio final : public device::Audio {
public:
    explicit MixerAudio(std::shared_ptr<Mixer> mixer)
        : m_mixer(std::move(mixer)) {}
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;
    ~MixerAudio() override;

    std::shared_ptr<device::SoundData> decode(std::span<const unsigned char> bytes, const std::string& name,
                                              bool music) override;
    device::ChannelId play(const std::shared_ptr<device::SoundData>& sound, double startSeconds, int loops) override;
    void stop(device::ChannelId channel) override;
    void takeFinished(std::vector<device::ChannelId>& finished) override;
    bool isSilent() const override { return m_mixer->isSilent(); }

private:
    struct Waiting {
        device::ChannelId id = 0;
        std::shared_ptr<const ChunkSound> sound;
        double startSeconds = 0;
        int loops = 0;
    };
    struct Playback {
        std::shared_ptr<const ChunkSound> sound; // kept while the mixer reads it
        Chunk fromStart;                         // a view into the sound after its start position
        int channel = -1;
    };

    void start(device::ChannelId id, const std::shared_ptr<const ChunkSound>& sound, double startSeconds, int loops);
    void startDecoded(); // the waiting playbacks whose sound is ready

    std::shared_ptr<Mixer> m_mixer;
    device::ChannelId m_nextId = 1;
    std::map<device::ChannelId, Playback> m_playing;
    std::vector<device::ChannelId> m_endedAtStart; // nothing left to play, or the mixer refused
    std::vector<Waiting> m_waiting;                // in the order they were asked for
};

} // namespace platform::sdl
