// platform/media/SoundChannel.cpp
#include "platform/media/SoundChannel.h"

#include <deque>
#include <unordered_map>

namespace platform::media {

namespace {

// Keeps each playing channel referenced by its id until it stops or finishes, so a caller may drop
// its own reference and the completion event still goes out. started enters a channel in this map,
// stop takes it out, and deliverFinished asks the audio for ended ids, queues them and dispatches
// the event for each one still in the map.
std::unordered_map<device::ChannelId, lang::Ref<SoundChannel>>& playing() {
    static std::unordered_map<device::ChannelId, lang::Ref<SoundChannel>> channels;
    return channels;
}

// Finished playbacks not yet delivered: a listener that throws leaves the rest for the next call.
std::deque<device::ChannelId>& undelivered() {
    static std::deque<device::ChannelId> ids;
    return ids;
}

} // namespace

SoundChannel::SoundChannel() = default;

SoundChannel::~SoundChannel() = default;

void SoundChannel::stop() {
    if (!m_playing) {
        return;
    }
    m_playing = false;
    // The map may hold the last reference, and erasing it would destroy this object before m_audio
    // is used.
    auto self = lang::keepAlive(this);
    playing().erase(m_id);
    m_audio->stop(m_id);
}

lang::Ref<SoundChannel> SoundChannel::started(device::Audio& audio, device::ChannelId id) {
    auto channel = lang::make<SoundChannel>();
    channel->m_audio = &audio;
    channel->m_id = id;
    channel->m_playing = true;
    playing()[id] = channel;
    return channel;
}

void SoundChannel::deliverFinished(device::Audio& audio) {
    std::vector<device::ChannelId> finished;
    audio.takeFinished(finished);
    auto& pending = undelivered();
    pending.insert(pending.end(), finished.begin(), finished.end());
    while (!pending.empty()) {
        const device::ChannelId id = pending.front();
        // Taken off before the dispatch, so an id whose listener throws is not delivered again.
        pending.pop_front();
        auto found = playing().find(id);
        // The channel was stopped after its end was queued, perhaps by an earlier listener, and
        // gets no event.
        if (found == playing().end()) {
            continue;
        }
        // The reference is moved out and the entry erased first, because a listener may start or
        // stop sounds and so change the map.
        lang::Ref<SoundChannel> channel = std::move(found->second);
        playing().erase(found);
        channel->m_playing = false;
        channel->dispatchEvent(lang::make<events::Event>(events::Event::SOUND_COMPLETE));
    }
}

void SoundChannel::forgetAll() {
    auto channels = std::move(playing());
    // A moved-from map has unspecified contents, so it is emptied explicitly.
    playing().clear();
    undelivered().clear();
    for (auto& [id, channel] : channels) {
        // With the flag down, a later stop returns early and does not touch the stored audio
        // pointer.
        channel->m_playing = false;
    }
}

} // namespace platform::media

LANG_REGISTER(platform::media::SoundChannel, "platform.media.SoundChannel", platform::events::EventDispatcher,
              [](auto& c) { c.constructor().template method<&platform::media::SoundChannel::stop>("stop"); })
