/*
 * Playback is simulated by arithmetic: play turns a sound's length into an end time on the
 * injected clock, and takeFinished reports the channels whose end time has passed. A sound that is
 * still decoding has no length yet, so its playback waits in m_waiting until a takeFinished call
 * finds it ready and moves it to m_endTimes. A live channel is thus in one of the two containers,
 * and stop has to clear both.
 */
#include "platform/sdl/SilentAudio.h"

#include <algorithm>
#include <utility>
#include "platform/sdl/ChunkSound.h"

namespace platform::sdl {

std::shared_ptr<device::SoundData> SilentAudio::decode(std::span<const unsigned char> bytes, const std::string& name,
                                                       bool music) {
    return ChunkSound::decode(m_mixer, bytes, name, music);
}

// A sound of 10 seconds started at 100 from position 4 with loops 2 ends at 100 + 6 * 3 = 118.
// Negative loops count as 0, which is one pass.
double SilentAudio::endOf(const device::SoundData* sound, double startedAt, double startSeconds, int loops) const {
    // Every loop starts again from the start position, as on the mixer; no data ends at once.
    const double length = sound ? std::max(0.0, sound->duration() - std::max(0.0, startSeconds)) : 0.0;
    return startedAt + length * (std::max(loops, 0) + 1.0);
}

device::ChannelId SilentAudio::play(const std::shared_ptr<device::SoundData>& sound, double startSeconds, int loops) {
    const device::ChannelId id = m_nextId++;
    auto decoded = std::dynamic_pointer_cast<const ChunkSound>(sound);
    if (decoded && !decoded->isReady()) {
        m_waiting.push_back({id, std::move(decoded), m_clock(), startSeconds, loops});
        return id;
    }
    m_endTimes[id] = endOf(sound.get(), m_clock(), startSeconds, loops);
    return id;
}

void SilentAudio::stop(device::ChannelId channel) {
    m_endTimes.erase(channel);
    std::erase_if(m_waiting, [&](const Waiting& w) { return w.id == channel; });
}

void SilentAudio::takeFinished(std::vector<device::ChannelId>& finished) {
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        if (it->sound->isReady()) {
            // The end counts from the clock reading kept by play, so decoding time is part of the
            // playback and a short sound can finish in this same call.
            m_endTimes[it->id] = endOf(it->sound.get(), it->startedAt, it->startSeconds, it->loops);
            it = m_waiting.erase(it);
        } else {
            ++it;
        }
    }
    const double now = m_clock();
    std::vector<std::pair<double, device::ChannelId>> ended;
    for (auto it = m_endTimes.begin(); it != m_endTimes.end();) {
        if (it->second <= now) {
            ended.emplace_back(it->second, it->first);
            it = m_endTimes.erase(it);
        } else {
            ++it;
        }
    }
    // Channels are reported in the order they ended, with ties by id, not in the map's order.
    std::sort(ended.begin(), ended.end());
    for (const auto& [at, id] : ended) {
        finished.push_back(id);
    }
}

} // namespace platform::sdl
