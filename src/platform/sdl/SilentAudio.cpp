#include "platform/sdl/SilentAudio.h"

#include <algorithm>
#include <utility>
#include "platform/sdl/ChunkSound.h"

namespace platform::sdl {

std::shared_ptr<device::SoundData> SilentAudio::decode(std::span<const unsigned char> bytes, const std::string& name,
                                                       bool music) {
    return std::make_shared<ChunkSound>(m_mixer, m_mixer->decode(bytes, name, music));
}

device::ChannelId SilentAudio::play(const std::shared_ptr<device::SoundData>& sound, double startSeconds, int loops) {
    // Every loop starts again from the start position, as on the mixer; no data ends at once.
    const double length = sound ? std::max(0.0, sound->duration() - std::max(0.0, startSeconds)) : 0.0;
    const device::ChannelId id = m_nextId++;
    m_endTimes[id] = m_clock() + length * (std::max(loops, 0) + 1.0);
    return id;
}

void SilentAudio::takeFinished(std::vector<device::ChannelId>& finished) {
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
    std::sort(ended.begin(), ended.end());
    for (const auto& [at, id] : ended) {
        finished.push_back(id);
    }
}

} // namespace platform::sdl
