// platform/sdl/SilentAudio.h
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>
#include "platform/device/Audio.h"
#include "platform/sdl/ChunkSound.h"
#include "platform/sdl/Mixer.h"

namespace platform::sdl {

// Audio with no device: sounds still decode (on the mixer's dummy driver; music in the background),
// nothing is heard, and each playback finishes once the clock has passed its length from when it was
// asked for, so logic that waits for it keeps running.
class SilentAudio final : public device::Audio {
public:
    SilentAudio(std::shared_ptr<Mixer> mixer, std::function<double()> clock)
        : m_mixer(std::move(mixer))
        , m_clock(std::move(clock)) {}

    std::shared_ptr<device::SoundData> decode(std::span<const unsigned char> bytes, const std::string& name,
                                              bool music) override;
    device::ChannelId play(const std::shared_ptr<device::SoundData>& sound, double startSeconds, int loops) override;
    void stop(device::ChannelId channel) override;
    void takeFinished(std::vector<device::ChannelId>& finished) override;
    bool isSilent() const override { return true; }

private:
    struct Waiting {
        device::ChannelId id = 0;
        std::shared_ptr<const ChunkSound> sound; // its length is known once decoded
        double startedAt = 0;
        double startSeconds = 0;
        int loops = 0;
    };
    double endOf(const device::SoundData* sound, double startedAt, double startSeconds, int loops) const;

    std::shared_ptr<Mixer> m_mixer;
    std::function<double()> m_clock;
    device::ChannelId m_nextId = 1;
    std::map<device::ChannelId, double> m_endTimes;
    std::vector<Waiting> m_waiting;
};

} // namespace platform::sdl
