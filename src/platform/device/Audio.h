// platform/device/Audio.h
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform::device {

// A sound or a piece of music decoded once, shared by every playback of it.
class SoundData {
public:
    virtual ~SoundData() = default;
    virtual double duration() const = 0; // seconds of one playback
};

using ChannelId = int;

// Mixes any number of playbacks at once. Without an audio device it stays silent, and playbacks
// still finish after their duration on the device clock.
class Audio {
public:
    virtual ~Audio() = default;

    // Decodes a WAV or MP3 file's bytes; throws lang::Error naming `name` when it cannot.
    virtual std::shared_ptr<SoundData> decode(std::span<const unsigned char> bytes, const std::string& name,
                                              bool music) = 0;
    // Plays from startSeconds, then `loops` more times (a negative count plays once).
    virtual ChannelId play(const std::shared_ptr<SoundData>& sound, double startSeconds, int loops) = 0;
    virtual void stop(ChannelId channel) = 0;
    // Moves the channels that finished since the last call into `finished`, in the order they finished.
    virtual void takeFinished(std::vector<ChannelId>& finished) = 0;
    virtual bool isSilent() const = 0;
};

} // namespace platform::device
