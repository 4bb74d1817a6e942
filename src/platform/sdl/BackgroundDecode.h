// platform/sdl/BackgroundDecode.h
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include "platform/sdl/Handles.h"
#include "platform/sdl/Mixer.h"

namespace platform::sdl {

// Decodes one sound file into the mixer's format on a thread of its own, so that a long piece of
// music does not hold back the first frame. The thread touches only its own copy of the file and its
// own result; it is joined by take() or, at the latest, by the destructor.
class BackgroundDecode {
public:
    BackgroundDecode(std::shared_ptr<Mixer> mixer, std::span<const unsigned char> bytes, std::string name, bool music);
    BackgroundDecode(const BackgroundDecode&) = delete;
    BackgroundDecode& operator=(const BackgroundDecode&) = delete;
    ~BackgroundDecode();

    // Whether take() would return at once.
    bool isDone() const { return m_done.load(std::memory_order_acquire); }
    // Waits for the decode and hands over the sound; throws the decode's lang::Error when it failed.
    Chunk take();

private:
    void run();

    std::shared_ptr<Mixer> m_mixer; // kept open while the thread decodes
    std::vector<unsigned char> m_bytes;
    std::string m_name;
    bool m_music;
    Chunk m_chunk;       // written by the thread, read after the join
    std::string m_error; // likewise
    std::atomic<bool> m_done{false};
    std::thread m_thread; // last: it starts once everything above is ready
};

} // namespace platform::sdl
