#include "platform/sdl/Subsystem.h"

#include <array>
#include <cstdlib>
#include <string>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

namespace platform::sdl {

namespace {

int s_running = 0; // parts started through us; SDL itself is shut down with the last one

bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// SDL tries its video drivers in turn, and the Wayland one writes an error line of its own when no
// Wayland display is set. Unless a driver is asked for, SDL is offered only the desktop drivers whose
// display is set: never the offscreen or dummy ones, whose windows nobody sees.
bool startVideo() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked && *asked) {
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    const bool x11 = isSet("DISPLAY");
    const bool wayland = isSet("WAYLAND_DISPLAY");
    if (!x11 && !wayland) {
        SDL_SetError("neither DISPLAY nor WAYLAND_DISPLAY is set");
        return false;
    }
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string driver = SDL_GetVideoDriver(i);
        if ((driver == "x11" && x11) || (driver == "wayland" && wayland)) {
            drivers += (drivers.empty() ? "" : ",") + driver;
        }
    }
    if (drivers.empty()) {
        SDL_SetError("SDL has no video driver for the display set");
        return false;
    }
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_DEFAULT);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!started) {
        SDL_SetError("the display could not be opened with the %s video driver", drivers.c_str());
    }
    return started;
}

bool start(Subsystem::Kind kind) {
    switch (kind) {
    case Subsystem::Kind::Video:
        return startVideo();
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
