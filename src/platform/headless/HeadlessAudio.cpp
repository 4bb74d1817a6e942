// platform/headless/HeadlessAudio.cpp
#include "platform/headless/HeadlessAudio.h"

#include <algorithm>
#include "lang/Error.h"

namespace platform::headless {

namespace {

// Models playback as end times on an injected clock, with no sound output. play computes when a
// playback would end and files it under a new id, stop drops that entry, and takeFinished hands
// out and forgets the entries whose time has come. FixedSound backs the fixedDuration decoder,
// which ignores its input and reports one set length.
class FixedSound final : public device::SoundData {
public:
    explicit FixedSound(double seconds)
        : m_seconds(seconds) {}
    double duration() const override { return m_seconds; }

private:
    double m_seconds;
};

} // namespace

HeadlessAudio::HeadlessAudio(Clock clock, Decoder decoder)
    : m_clock(std::move(clock))
    , m_decoder(std::move(decoder)) {}

HeadlessAudio::Decoder HeadlessAudio::fixedDuration(double seconds) {
    return [seconds](std::span<const unsigned char>, const std::string&, bool) {
        return std::make_shared<FixedSound>(seconds);
    };
}

std::shared_ptr<device::SoundData> HeadlessAudio::decode(std::span<const unsigned char> bytes, const std::string& name,
                                                         bool music) {
    if (!m_decoder) {
        throw lang::Error("No sound decoder for " + name);
    }
    return m_decoder(bytes, name, music);
}

device::ChannelId HeadlessAudio::play(const std::shared_ptr<device::SoundData>& sound, double startSeconds, int loops) {
    const double length = sound ? sound->duration() : 0.0;
    // The start offset shortens only the first pass, and a start past the end leaves 0. With
    // length 10, start 4 and loops 2 the end is 6 + 20 = 26 seconds from now.
    const double first = std::max(0.0, length - std::max(0.0, startSeconds));
    const double repeats = loops > 0 ? static_cast<double>(loops) * length : 0.0;
    const device::ChannelId id = m_nextId++;
    m_endTimes[id] = m_clock() + first + repeats;
    return id;
}

void HeadlessAudio::stop(device::ChannelId channel) {
    // A stopped channel is therefore not reported as finished later; an unknown id is ignored.
    m_endTimes.erase(channel);
}

void HeadlessAudio::takeFinished(std::vector<device::ChannelId>& finished) {
    const double now = m_clock();
    std::vector<std::pair<double, device::ChannelId>> done;
    for (auto it = m_endTimes.begin(); it != m_endTimes.end();) {
        if (it->second <= now) {
            done.emplace_back(it->second, it->first);
            it = m_endTimes.erase(it);
        } else {
            ++it;
        }
    }
    // The map yields ids in order; sorting the pairs puts earlier end times first and breaks ties
    // by id.
    std::sort(done.begin(), done.end());
    for (const auto& entry : done) {
        finished.push_back(entry.second);
    }
}

} // namespace platform::headless
