#include "platform/sdl/Offscreen.h"

#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlCodecs.h"

namespace platform::sdl {

std::unique_ptr<device::Renderer> makeOffscreenRenderer() {
    return std::make_unique<OffscreenRenderer>();
}

std::unique_ptr<device::Codecs> makeCodecs() {
    return std::make_unique<SdlCodecs>();
}

} // namespace platform::sdl
