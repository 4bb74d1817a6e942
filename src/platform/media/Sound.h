// platform/media/Sound.h
#pragma once

#include <memory>
#include "lang/Registration.h"
#include "platform/device/Audio.h"
#include "platform/events/EventDispatcher.h"
#include "platform/media/SoundChannel.h"

namespace platform::media {

// A decoded sound or piece of music; every play starts a new channel, mixed with the others.
class Sound : public events::EventDispatcher {
    LANG_CLASS(Sound)
    explicit Sound(std::shared_ptr<device::SoundData> data = nullptr);

    // startTime in milliseconds; loops more playbacks after the first (a negative count plays once).
    // Without sound data the channel completes at once.
    lang::Ref<SoundChannel> play(double startTime = 0, int loops = 0);
    // Milliseconds of one playback.
    double get_length() const;

private:
    std::shared_ptr<device::SoundData> m_data;
};

} // namespace platform::media
