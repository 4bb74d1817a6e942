/*
 * Any surface becomes a tightly packed array here: it is converted to ARGB8888 if it has another
 * format, locked, and copied row by row.
 */
#include "platform/sdl/SurfacePixels.h"

#include <cstring>
#include "platform/sdl/Handles.h"

namespace platform::sdl {

bool copyPixels(SDL_Surface& surface, device::Pixels& pixels) {
    SDL_Surface* argb = &surface;
    // Owns the converted copy until the function returns, because argb may point to it.
    Surface converted;
    if (surface.format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted.reset(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted) {
            return false;
        }
        argb = converted.get();
    }
    if (SDL_LockSurface(argb) != 0) {
        return false;
    }
    pixels.width = argb->w;
    pixels.height = argb->h;
    pixels.argb.resize(static_cast<size_t>(argb->w) * argb->h);
    const auto* source = static_cast<const unsigned char*>(argb->pixels);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are copied one at a time because the surface's pitch is in bytes and may include
        // padding, which the destination does not have.
        std::memcpy(pixels.argb.data() + static_cast<size_t>(y) * argb->w,
                    source + static_cast<size_t>(y) * argb->pitch, static_cast<size_t>(argb->w) * sizeof(uint32_t));
    }
    SDL_UnlockSurface(argb);
    return true;
}

} // namespace platform::sdl
