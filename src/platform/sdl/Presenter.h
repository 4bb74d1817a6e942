// platform/sdl/Presenter.h
#pragma once

#include <cstdint>
#include <SDL2/SDL.h>

namespace platform::sdl {

// Puts finished frames on the window: the frame unscaled at the window's top-left corner, the rest
// of the window in the background colour.
class Presenter {
public:
    virtual ~Presenter() = default;
    // wholeWindow: the window was exposed, moved or resized, so all of it is shown anew; otherwise
    // only the frame's area may have changed since the last call.
    virtual void show(const SDL_Surface& frame, uint32_t backgroundRgb, bool wholeWindow) = 0;
};

} // namespace platform::sdl
