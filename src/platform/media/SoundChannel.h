// platform/media/SoundChannel.h
#pragma once

#include <vector>
#include "lang/Registration.h"
#include "platform/device/Audio.h"
#include "platform/events/EventDispatcher.h"

namespace platform::media {

// One playback of a Sound. While it plays, the platform keeps it alive, so that its
// "soundComplete" listeners are called after the last loop even if nothing else holds it.
class SoundChannel : public events::EventDispatcher {
    LANG_CLASS(SoundChannel)
    SoundChannel();
    ~SoundChannel() override;

    // Ends the playback at once; no "soundComplete" follows.
    void stop();

    // Starts tracking a playback of the device's audio.
    static lang::Ref<SoundChannel> started(device::Audio& audio, device::ChannelId id);
    // Dispatches "soundComplete" on every channel whose playback finished; the frame loop calls it
    // between frames.
    static void deliverFinished(device::Audio& audio);
    // Forgets every playing channel without stopping it (the device is going away).
    static void forgetAll();

private:
    device::Audio* m_audio = nullptr;
    device::ChannelId m_id = -1;
    bool m_playing = false;
};

} // namespace platform::media
