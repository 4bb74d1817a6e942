// platform/sdl/TextureCache.h
#pragma once

#include <memory>
#include <unordered_map>
#include "platform/device/Pixels.h"
#include "platform/sdl/Handles.h"

namespace platform::sdl {

// The textures one renderer made of images, kept while each image lives. Clear it before the
// renderer goes: SDL destroys a renderer's textures with it.
class TextureCache {
public:
    // Null when SDL cannot make the texture.
    SDL_Texture* get(SDL_Renderer& renderer, const device::Image& image);
    // Drops the textures of images that are gone.
    void dropExpired();
    void clear() { m_entries.clear(); }
    size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        std::weak_ptr<const device::Pixels> image; // an expired one means the address may be reused
        Texture texture;
    };
    std::unordered_map<const device::Pixels*, Entry> m_entries;
};

} // namespace platform::sdl
