#include "platform/sdl/HardwareRenderer.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform::sdl {

namespace {

// Hardware OpenGL on Linux goes through a DRM device node (or NVIDIA's own); checking for one costs
// a directory listing, where creating an OpenGL renderer to ask it costs about 140 ms.
bool hasGpuDevice() {
#if defined(__linux__)
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) {
            return true;
        }
    }
    return std::filesystem::exists("/dev/nvidia0", ignored);
#else
    return true;
#endif
}

} // namespace

bool isSoftwareRasteriser(SDL_Renderer& renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(&renderer, &info) != 0 || !(info.flags & SDL_RENDERER_ACCELERATED)) {
        return true;
    }
    if (!std::string_view(info.name).starts_with("opengl")) {
        return false; // Direct3D, Metal: a GPU
    }
    // The renderer's context is current; GL_RENDERER names what draws it.
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01) : nullptr;
    if (!name) {
        return true;
    }
    std::string lower(reinterpret_cast<const char*>(name));
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "software"}) {
        if (lower.find(software) != std::string::npos) {
            return true;
        }
    }
    return false;
}

RendererHandle openHardwareRenderer(SDL_Window& window) {
    if (!hasGpuDevice()) {
        return nullptr;
    }
    RendererHandle renderer(SDL_CreateRenderer(&window, -1, SDL_RENDERER_ACCELERATED));
    if (renderer && isSoftwareRasteriser(*renderer)) {
        renderer.reset();
    }
    return renderer;
}

} // namespace platform::sdl
