// platform/sdl/OffscreenRenderer.h
#pragma once

#include <optional>
#include <vector>
#include <SDL2/SDL.h>
#include "platform/device/Renderer.h"
#include "platform/sdl/Handles.h"
#include "platform/sdl/TextureCache.h"

namespace platform::sdl {

// Draws into an ARGB surface with SDL's software renderer; needs no display. The window device
// draws through one of these too, so a window and an offscreen surface show the same pixels.
//
// Pixel rules: edges and clips round to the nearest pixel boundary. An image whose transform keeps
// axes aligned (scale, flips) is stretched by SDL nearest-neighbour; a rotated or sheared one is
// sampled at each pixel centre. The source rectangle's top-left corner is the transform's origin.
class OffscreenRenderer final : public device::Renderer {
public:
    OffscreenRenderer() = default;
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    void beginFrame(int width, int height, uint32_t backgroundRgb) override;
    void setClip(const std::optional<device::Rect>& clip) override;
    void drawImage(const device::Image& image, const device::Rect& source, const device::Affine& transform,
                   double alpha) override;
    void fillTriangles(std::span<const device::Vertex> triangles, uint32_t argb) override;
    void endFrame() override;
    bool repeatLastFrame() override { return m_target != nullptr; } // the surface still holds it
    device::Pixels capture() const override;

    // The drawn surface, null before the first frame; for the window to show.
    SDL_Surface* target() const { return m_target.get(); }
    size_t cachedTextures() const { return m_textures.size(); }

private:
    SDL_Rect visibleArea() const;
    void drawSampled(const device::Pixels& image, const SDL_Rect& source, const device::Affine& transform, int alpha);
    void fillTranslucent(const SDL_Rect& bounds, uint32_t argb);

    // Declared in the order they depend on each other: textures go before the renderer, it before the surface.
    Surface m_target;
    RendererHandle m_renderer;
    TextureCache m_textures;
    Texture m_scratch; // translucent fills are drawn opaque here first, then blended once
    std::optional<SDL_Rect> m_clip;
    std::vector<SDL_Vertex> m_vertices;
};

} // namespace platform::sdl
