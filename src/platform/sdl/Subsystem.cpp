#include "platform/sdl/Subsystem.h"

#include <array>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include "platform/sdl/SystemLeaks.h"

namespace platform::sdl {

namespace {

int s_running = 0; // parts started through us; SDL itself is shut down with the last one

bool start(Subsystem::Kind kind) {
    switch (kind) {
    case Subsystem::Kind::Video: {
        SystemLeaks ignored;
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    case Subsystem::Kind::Audio:
        return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    case Subsystem::Kind::Fonts:
        return TTF_Init() == 0;
    case Subsystem::Kind::Images:
        return (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    }
    return false;
}

} // namespace

std::shared_ptr<Subsystem> Subsystem::acquire(Kind kind) {
    static std::array<std::weak_ptr<Subsystem>, 4> running;
    auto& slot = running[static_cast<size_t>(kind)];
    if (auto held = slot.lock()) {
        return held;
    }
    if (!start(kind)) {
        return nullptr;
    }
    std::shared_ptr<Subsystem> held(new Subsystem(kind));
    ++s_running;
    slot = held;
    return held;
}

Subsystem::~Subsystem() {
    switch (m_kind) {
    case Kind::Video:
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        break;
    case Kind::Audio:
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        break;
    case Kind::Fonts:
        TTF_Quit();
        break;
    case Kind::Images:
        IMG_Quit();
        break;
    }
    if (--s_running == 0) {
        SDL_Quit(); // also what SDL keeps beside its subsystems: its D-Bus connection, hints
    }
}

} // namespace platform::sdl
