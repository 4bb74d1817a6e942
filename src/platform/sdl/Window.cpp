/*
 * Callers receive an SdlDevice through the device::Device interface alone.
 */
#include "platform/sdl/Window.h"

#include "platform/sdl/SdlDevice.h"

namespace platform::sdl {

std::unique_ptr<device::Device> makeWindowDevice() {
    return std::make_unique<SdlDevice>();
}

} // namespace platform::sdl
