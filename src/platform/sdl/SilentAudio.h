// platform/sdl/SilentAudio.h
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>
#include "platform/device/Audio.h"
#include "platform/sdl/Mixer.h"

namespace platform::sdl {

// Audio with no device: sounds still decode (on the mixer's dummy driver), nothing is heard, and each
// playback finishes once the clock has passed its length, so logic that waits for it keeps running.
class SilentAudio final : public device::Audio {
public:
    SilentAudio(std::shared_ptr<Mixer> mixer, std::function<double()> clock)
        : m_mixer(std::move(mixer))
        , m_clock(std::move(clock)) {}

    std::shared_ptr<device::SoundData> decode(std::span<const unsigned char> bytes, const std::string& name,
                                              bool music) override;
    device::ChannelId play(const std::shared_ptr<device::SoundData>& sound, double startSeconds, int loops) override;
    void stop(device::ChannelId channel) override { m_endTimes.erase(channel); }
    void takeFinished(std::vector<device::ChannelId>& finished) override;
    bool isSilent() const override { return true; }

private:
    std::shared_ptr<Mixer> m_mixer;
    std::function<double()> m_clock;
    device::ChannelId m_nextId = 1;
    std::map<device::ChannelId, double> m_endTimes;
};

} // namespace platform::sdl
