/*
 * Opens SDL_mixer once for the process and hands its channels to playbacks. acquire() returns the
 * live session or builds one, trying the device before the dummy driver. A caller takes a channel
 * with claim() before playing on it and gives it up with release() before halting it. When a
 * channel ends by itself, the callback moves its claim to a finished queue, from which
 * takeFinished() collects one owner's entries.
 */
#include "platform/sdl/Mixer.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstring>
#include "lang/Error.h"
#include "platform/sdl/SdlError.h"

namespace platform::sdl {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr int kFirstMixerChannels = 16;
// Every sound is mixed at a quarter of its level: four at full scale at once (the music and three
// hits, the most the game plays together) still add up to no more than full scale, so nothing clips.
constexpr int kHeadroomVolume = MIX_MAX_VOLUME / 4;

std::atomic<Mixer*> s_open{nullptr}; // for the callback, which carries no user data

// Starts SDL audio and the mixer on the given driver (null: SDL's choice); null when either fails.
std::shared_ptr<Subsystem> openOn(const char* driver) {
    if (driver) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    }
    auto audio = Subsystem::acquire(Subsystem::Kind::Audio);
    // The driver is forced only while the subsystem starts; a later start chooses afresh.
    if (driver) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (audio && Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kBufferFrames) == 0) {
        return audio;
    }
    return nullptr;
}

} // namespace

std::shared_ptr<Mixer> Mixer::acquire(Output wanted) {
    // Weak, so the mixer closes with its last user and a later call opens a new one. While it
    // lives it is returned whatever `wanted` says, even a dummy session when Device is asked for.
    static std::weak_ptr<Mixer> session;
    if (auto open = session.lock()) {
        return open;
    }
    std::shared_ptr<Subsystem> audio;
    Output output = Output::Dummy;
    if (wanted == Output::Device) {
        audio = openOn(nullptr);
        if (audio) {
            output = Output::Device;
        } else {
            std::fprintf(stderr, "No audio device: the game runs silent (%s)\n", sdlError().c_str());
        }
    }
    if (!audio) {
        audio = openOn("dummy");
    }
    if (!audio) {
        throw lang::Error("Cannot start the sound decoder (SDL_mixer: " + sdlError() + ")");
    }
    // make_shared cannot reach the private constructor.
    std::shared_ptr<Mixer> mixer(new Mixer(output, std::move(audio)));
    session = mixer;
    return mixer;
}

Mixer::Mixer(Output output, std::shared_ptr<Subsystem> audio)
    : m_output(output)
    , m_audio(std::move(audio)) {
    const char* driver = SDL_GetCurrentAudioDriver();
    m_silent = output == Output::Dummy || (driver && std::strcmp(driver, "dummy") == 0);
    int frequency = kFrequency;
    Uint16 format = AUDIO_S16SYS;
    int channels = kChannels;
    // Sizes and times follow the format really opened, not the one requested. 16-bit stereo at
    // 44100 Hz gives 4 bytes per frame and 176400 bytes per second.
    Mix_QuerySpec(&frequency, &format, &channels);
    m_bytesPerFrame = static_cast<uint32_t>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    m_bytesPerSecond = static_cast<double>(frequency) * m_bytesPerFrame;
    m_claims.resize(static_cast<size_t>(Mix_AllocateChannels(kFirstMixerChannels)));
    Mix_MasterVolume(kHeadroomVolume);
    // Set before the callback is registered, which finds the mixer through it.
    s_open = this;
    Mix_ChannelFinished(&Mixer::channelDone);
}

Mixer::~Mixer() {
    // The callback goes first, so halting the channels reports nothing to a mixer being destroyed.
    // m_audio is released after this body, so the subsystem is still held while the mixer closes.
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    s_open = nullptr;
    Mix_CloseAudio();
}

void Mixer::channelDone(int channel) {
    if (Mixer* mixer = s_open.load()) {
        mixer->finish(channel);
    }
}

void Mixer::finish(int channel) {
    std::lock_guard lock(m_mutex);
    // A channel released before its halt has no owner any more, so the callback that the halt
    // causes queues nothing.
    if (channel >= 0 && static_cast<size_t>(channel) < m_claims.size() && m_claims[channel].owner) {
        m_finished.push_back(m_claims[channel]);
        m_claims[channel] = Claim{};
    }
}

Chunk Mixer::decode(std::span<const unsigned char> bytes, const std::string& name, bool music) {
    const std::string failure = std::string("Cannot decode the ") + (music ? "music " : "sound ") + name + ": ";
    if (bytes.empty()) {
        throw lang::Error(failure + "the file is empty");
    }
    // SDL takes the size as an int.
    if (bytes.size() > INT_MAX) {
        throw lang::Error(failure + "the file is too large");
    }
    // Music decodes into memory like any sound, so it mixes on a channel beside the effects.
    Chunk chunk(Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    if (!chunk) {
        throw lang::Error(failure + sdlError());
    }
    return chunk;
}

// Takes the lowest free channel, or doubles the number when all are held: with 16 busy it asks for
// 32 and claims channel 16. The lock is dropped around Mix_AllocateChannels, because the audio
// thread may be waiting for it in finish(). Two threads must not call this at once, as both could
// pick the same new channel.
int Mixer::claim(Owner owner, device::ChannelId id) {
    size_t count = 0;
    {
        std::lock_guard lock(m_mutex);
        for (size_t i = 0; i < m_claims.size(); ++i) {
            if (!m_claims[i].owner) {
                m_claims[i] = Claim{owner, id};
                return static_cast<int>(i);
            }
        }
        count = m_claims.size();
    }
    const int grown = Mix_AllocateChannels(static_cast<int>(count * 2));
    if (grown <= static_cast<int>(count)) {
        return -1;
    }
    std::lock_guard lock(m_mutex);
    m_claims.resize(static_cast<size_t>(grown));
    m_claims[count] = Claim{owner, id};
    return static_cast<int>(count);
}

bool Mixer::release(int channel, Owner owner, device::ChannelId id) {
    std::lock_guard lock(m_mutex);
    // The playback may have ended by itself just before; its queued report is removed so that a
    // stopped playback is never announced.
    std::erase_if(m_finished, [&](const Claim& c) { return c.owner == owner && c.id == id; });
    Claim& held = m_claims[channel];
    // The channel may already be held by a later playback, so owner and id must both match before
    // it is freed.
    if (held.owner == owner && held.id == id) {
        held = Claim{};
        return true;
    }
    return false;
}

void Mixer::takeFinished(Owner owner, std::vector<device::ChannelId>& finished) {
    std::lock_guard lock(m_mutex);
    for (const Claim& c : m_finished) {
        if (c.owner == owner) {
            finished.push_back(c.id);
        }
    }
    std::erase_if(m_finished, [&](const Claim& c) { return c.owner == owner; });
}

} // namespace platform::sdl
