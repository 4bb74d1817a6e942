// platform/sdl/Mixer.h
#pragma once

#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>
#include "platform/device/Audio.h"
#include "platform/sdl/Handles.h"
#include "platform/sdl/Subsystem.h"

namespace platform::sdl {

// The process's one SDL_mixer session (SDL_mixer is global), shared by every audio object and every
// decoded sound. It opens on the sound device when one is asked for and present, else on SDL's dummy
// driver, where files still decode. It also keeps which mixer channel plays what: channel-finished
// callbacks arrive on the audio thread and are queued under a lock for the main thread. Sounds are
// mixed with headroom: four at full scale together do not clip.
class Mixer {
public:
    enum class Output { Device, Dummy };
    using Owner = const void*; // the audio object a playback belongs to

    // The open session, or a new one: on the device if `wanted` is Device and it opens (else a warning
    // on stderr and the dummy driver). Throws lang::Error when not even the dummy driver opens.
    static std::shared_ptr<Mixer> acquire(Output wanted);

    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;
    ~Mixer();

    bool onDevice() const { return m_output == Output::Device; }
    // Nothing is heard: no device, or the dummy driver by request.
    bool isSilent() const { return m_silent; }

    // Throws lang::Error naming the file.
    Chunk decode(std::span<const unsigned char> bytes, const std::string& name, bool music);
    double secondsOf(uint32_t bytes) const { return bytes / m_bytesPerSecond; }
    uint32_t bytesPerFrame() const { return m_bytesPerFrame; }
    double framesPerSecond() const { return m_bytesPerSecond / m_bytesPerFrame; }

    // A free mixer channel, now held for (owner, id); more channels are allocated when all are busy.
    // -1 when SDL_mixer cannot allocate more.
    int claim(Owner owner, device::ChannelId id);
    // Lets go of a channel before it is halted; false when it had finished already. Either way the
    // playback is no longer reported as finished.
    bool release(int channel, Owner owner, device::ChannelId id);
    // Moves the owner's finished playbacks into `finished`, in the order they finished.
    void takeFinished(Owner owner, std::vector<device::ChannelId>& finished);

private:
    struct Claim {
        Owner owner = nullptr;
        device::ChannelId id = 0;
    };

    Mixer(Output output, std::shared_ptr<Subsystem> audio);
    static void channelDone(int channel); // audio thread
    void finish(int channel);

    Output m_output;
    std::shared_ptr<Subsystem> m_audio;
    bool m_silent = false;
    double m_bytesPerSecond = 1;
    uint32_t m_bytesPerFrame = 1;

    std::mutex m_mutex; // guards the two below; never held while calling SDL_mixer
    std::vector<Claim> m_claims;
    std::vector<Claim> m_finished;
};

} // namespace platform::sdl
