/*
 * Plays decoded sounds on the mixer's channels and tracks playbacks by id. An id sits in m_waiting
 * while its sound still decodes, in m_playing once a channel has it, or in m_endedAtStart when
 * nothing could be played. takeFinished() drives this on: it starts waiting playbacks, reports
 * ended ones and drops their sounds, so it has to be called regularly.
 */
#include "platform/sdl/MixerAudio.h"

#include <algorithm>
#include <cmath>
#include "lang/Error.h"

namespace platform::sdl {

MixerAudio::~MixerAudio() {
    for (const auto& [id, playback] : m_playing) {
        // Released before the halt, so the halt is not reported as a finish. False means the
        // playback had ended, and the channel may now be another's.
        if (m_mixer->release(playback.channel, this, id)) {
            Mix_HaltChannel(playback.channel);
        }
    }
}

std::shared_ptr<device::SoundData> MixerAudio::decode(std::span<const unsigned char> bytes, const std::string& name,
                                                      bool music) {
    return ChunkSound::decode(m_mixer, bytes, name, music);
}

device::ChannelId MixerAudio::play(const std::shared_ptr<device::SoundData>& sound, double startSeconds, int loops) {
    if (!sound) { // a Sound without data: its playback ends at once
        const device::ChannelId id = m_nextId++;
        m_endedAtStart.push_back(id);
        return id;
    }
    auto decoded = std::dynamic_pointer_cast<const ChunkSound>(sound);
    if (!decoded || &decoded->mixer() != m_mixer.get()) {
        throw lang::Error("Cannot play a sound that this audio device did not decode");
    }
    const device::ChannelId id = m_nextId++;
    if (!decoded->isReady()) {
        m_waiting.push_back({id, std::move(decoded), startSeconds, loops});
        return id;
    }
    start(id, decoded, startSeconds, loops);
    return id;
}

void MixerAudio::start(device::ChannelId id, const std::shared_ptr<const ChunkSound>& decoded, double startSeconds,
                       int loops) {
    Mix_Chunk& whole = decoded->chunk();
    const uint32_t frame = m_mixer->bytesPerFrame();
    // Rounded down to whole frames, so that playback never starts in the middle of a sample or on
    // the wrong channel: 0.5 s at 44100 Hz and 4 bytes per frame is byte 88200. The limit is
    // applied as a double, before the cast could overflow.
    const double startFrames = std::floor(std::max(0.0, startSeconds) * m_mixer->framesPerSecond());
    const double skip = std::min(startFrames * frame, static_cast<double>(whole.alen));
    const auto offset = static_cast<uint32_t>(skip);
    if (offset >= whole.alen) {
        m_endedAtStart.push_back(id);
        return;
    }
    Playback playback{decoded, nullptr, -1};
    if (offset > 0) {
        // Mix_QuickLoad_RAW copies nothing, so the chunk points into the whole sound, which
        // playback.sound keeps alive.
        playback.fromStart.reset(Mix_QuickLoad_RAW(whole.abuf + offset, whole.alen - offset));
    }
    playback.channel = m_mixer->claim(this, id);
    if (playback.channel < 0) {
        m_endedAtStart.push_back(id);
        return;
    }
    Mix_Chunk* chunk = playback.fromStart ? playback.fromStart.get() : &whole;
    // The count is of repeats: 2 plays three times. A negative one, which could loop for ever,
    // plays once.
    if (Mix_PlayChannel(playback.channel, chunk, std::max(loops, 0)) < 0) {
        m_mixer->release(playback.channel, this, id);
        m_endedAtStart.push_back(id);
        return;
    }
    // Moving the playback leaves the chunk the mixer reads at the same address.
    m_playing.emplace(id, std::move(playback));
}

void MixerAudio::stop(device::ChannelId channel) {
    std::erase(m_endedAtStart, channel);
    std::erase_if(m_waiting, [&](const Waiting& w) { return w.id == channel; });
    auto found = m_playing.find(channel);
    if (found == m_playing.end()) {
        return;
    }
    if (m_mixer->release(found->second.channel, this, channel)) {
        Mix_HaltChannel(found->second.channel);
    }
    m_playing.erase(found);
}

void MixerAudio::startDecoded() {
    // Stops at the first sound not ready, so later ones wait behind it and the order holds.
    while (!m_waiting.empty() && m_waiting.front().sound->isReady()) {
        const Waiting next = m_waiting.front();
        // Removed before start(), which throws when the decode failed; otherwise the same entry
        // would fail again on each call.
        m_waiting.erase(m_waiting.begin());
        start(next.id, next.sound, next.startSeconds, next.loops);
    }
}

void MixerAudio::takeFinished(std::vector<device::ChannelId>& finished) {
    startDecoded();
    // The caller's list may already hold ids; only those added here are erased below.
    const size_t first = finished.size();
    finished.insert(finished.end(), m_endedAtStart.begin(), m_endedAtStart.end());
    m_endedAtStart.clear();
    m_mixer->takeFinished(this, finished);
    // The mixer is done with these chunks: their last loop has ended.
    for (size_t i = first; i < finished.size(); ++i) {
        m_playing.erase(finished[i]);
    }
}

} // namespace platform::sdl
