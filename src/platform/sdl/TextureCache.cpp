/*
 * Textures are found by the address of an image's pixels, and a weak pointer beside each one tells
 * whether that address still belongs to the same image. A miss creates and uploads a texture.
 */
#include "platform/sdl/TextureCache.h"

#include <iterator>

namespace platform::sdl {

SDL_Texture* TextureCache::get(SDL_Renderer& renderer, const device::Image& image) {
    auto found = m_entries.find(image.get());
    if (found != m_entries.end()) {
        if (!found->second.image.expired()) {
            return found->second.texture.get();
        }
        // The stale entry must go first: emplace would keep it and discard the new texture,
        // leaving raw dangling.
        m_entries.erase(found);
    }
    Texture texture(
        SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image->width, image->height));
    // SDL_UpdateTexture returns 0 on success. Its pitch is in bytes, so 100 pixels make 400.
    if (!texture || SDL_UpdateTexture(texture.get(), nullptr, image->argb.data(),
                                      image->width * static_cast<int>(sizeof(uint32_t)))) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    SDL_Texture* raw = texture.get();
    m_entries.emplace(image.get(), Entry{image, std::move(texture)});
    return raw;
}

void TextureCache::dropExpired() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        it = it->second.image.expired() ? m_entries.erase(it) : std::next(it);
    }
}

} // namespace platform::sdl
