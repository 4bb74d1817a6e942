#include "platform/sdl/Offscreen.h"

#include "platform/sdl/OffscreenRenderer.h"

namespace platform::sdl {

std::unique_ptr<device::Renderer> makeOffscreenRenderer() {
    return std::make_unique<OffscreenRenderer>();
}

} // namespace platform::sdl
