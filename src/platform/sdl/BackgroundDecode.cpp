/*
 * Runs one mixer decode on its own thread: the constructor copies the bytes and starts run(),
 * which leaves a chunk or an error text for take() to read after joining.
 */
#include "platform/sdl/BackgroundDecode.h"

#include <SDL2/SDL.h>
#include "lang/Error.h"

namespace platform::sdl {

BackgroundDecode::BackgroundDecode(std::shared_ptr<Mixer> mixer, std::span<const unsigned char> bytes, std::string name,
                                   bool music)
    : m_mixer(std::move(mixer))
    , m_bytes(bytes.begin(), bytes.end())
    , m_name(std::move(name))
    , m_music(music)
    , m_thread(&BackgroundDecode::run, this) {}

BackgroundDecode::~BackgroundDecode() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void BackgroundDecode::run() {
    // An exception that leaves a thread function ends the process, so a failure is kept as text
    // and thrown again by take().
    try {
        m_chunk = m_mixer->decode(m_bytes, m_name, m_music);
    } catch (const lang::Error& error) {
        m_error = error.what();
    } catch (const std::exception& error) {
        m_error = "Cannot decode " + m_name + ": " + error.what();
    }
    m_bytes = {};
    SDL_TLSCleanup(); // what SDL keeps for this thread (its error text); SDL's own threads do this on exit
    m_done.store(true, std::memory_order_release);
}

Chunk BackgroundDecode::take() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
    // A second take() would land here too, since the first moved the chunk out.
    if (!m_chunk) {
        throw lang::Error(m_error);
    }
    return std::move(m_chunk);
}

} // namespace platform::sdl
