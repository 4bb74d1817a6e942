// platform/sdl/HardwareRenderer.h
#pragma once

#include "platform/sdl/Handles.h"

namespace platform::sdl {

// The window's accelerated renderer when the machine has a GPU that draws it; null otherwise. Without
// a GPU device node SDL is not even asked: its OpenGL renderer would be a software rasteriser, which
// costs more start-up time, memory and CPU than copying our software frames to the window directly.
RendererHandle openHardwareRenderer(SDL_Window& window);

// Whether an accelerated renderer draws on the CPU after all (Mesa's llvmpipe, softpipe, swrast).
bool isSoftwareRasteriser(SDL_Renderer& renderer);

} // namespace platform::sdl
