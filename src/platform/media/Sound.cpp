// platform/media/Sound.cpp
#include "platform/media/Sound.h"

#include "lang/Error.h"
#include "platform/Lib.h"

namespace platform::media {

// Holds shared sound data and starts playbacks of it. play asks Lib for the device at each call,
// so one must be set by then, and wraps the new channel id in a SoundChannel.
Sound::Sound(std::shared_ptr<device::SoundData> data)
    : m_data(std::move(data)) {}

lang::Ref<SoundChannel> Sound::play(double startTime, int loops) {
    device::Device* device = Lib::device();
    if (!device) {
        throw lang::Error("Sound.play: no device; call Lib::setDevice first");
    }
    device::Audio& audio = device->audio();
    // Callers give milliseconds and the audio takes seconds, so 1500 becomes 1.5.
    return SoundChannel::started(audio, audio.play(m_data, startTime / 1000.0, loops < 0 ? 0 : loops));
}

double Sound::get_length() const {
    return m_data ? m_data->duration() * 1000.0 : 0.0;
}

} // namespace platform::media

LANG_REGISTER(platform::media::Sound, "platform.media.Sound", platform::events::EventDispatcher, [](auto& c) {
    c.constructor()
        .template method<&platform::media::Sound::play>("play")
        .template property<&platform::media::Sound::get_length>("length");
})
