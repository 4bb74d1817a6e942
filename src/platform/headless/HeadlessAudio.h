// platform/headless/HeadlessAudio.h
#pragma once

#include <functional>
#include <map>
#include <memory>
#include "platform/device/Audio.h"

namespace platform::headless {

// Silent audio on an injected clock: a playback finishes when the clock has passed its duration
// times its number of playbacks. Sounds are decoded by an injected decoder, which only has to
// know their durations.
class HeadlessAudio final : public device::Audio {
public:
    using Decoder =
        std::function<std::shared_ptr<device::SoundData>(std::span<const unsigned char>, const std::string&, bool)>;
    using Clock = std::function<double()>;

    HeadlessAudio(Clock clock, Decoder decoder);

    // A decoder that gives every sound the same duration, for tests that need no real decoding.
    static Decoder fixedDuration(double seconds);

    std::shared_ptr<device::SoundData> decode(std::span<const unsigned char> bytes, const std::string& name,
                                              bool music) override;
    device::ChannelId play(const std::shared_ptr<device::SoundData>& sound, double startSeconds, int loops) override;
    void stop(device::ChannelId channel) override;
    void takeFinished(std::vector<device::ChannelId>& finished) override;
    bool isSilent() const override { return true; }

    // The number of playbacks under way.
    size_t playingCount() const { return m_endTimes.size(); }

private:
    Clock m_clock;
    Decoder m_decoder;
    device::ChannelId m_nextId = 1;
    std::map<device::ChannelId, double> m_endTimes;
};

} // namespace platform::headless
