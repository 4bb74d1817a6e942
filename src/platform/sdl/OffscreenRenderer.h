// platform/sdl/OffscreenRenderer.h
#pragma once

#include <optional>
#include <vector>
#include <SDL2/SDL.h>
#include "platform/device/Renderer.h"
#include "platform/draw/Blitter.h"
#include "platform/sdl/Handles.h"
#include "platform/sdl/TextureCache.h"

namespace platform::sdl {

// Draws into an ARGB surface with SDL's software renderer; needs no display. The window device
// draws through one of these too, so a window and an offscreen surface show the same pixels.
//
// Pixel rules: edges and clips round to the nearest pixel boundary. An image whose transform keeps
// axes aligned (scale, flips) is stretched nearest-neighbour as SDL stretches it; a rotated or
// sheared one is sampled at each pixel centre. The source rectangle's top-left corner is the
// transform's origin. A clip of no area shows nothing.
class OffscreenRenderer final : public device::Renderer {
public:
    // Fast stretches unflipped images with our own blitter, to the same pixels as SDL's; General
    // leaves every axis-aligned copy to SDL (to check the two agree).
    enum class Drawing { Fast, General };

    explicit OffscreenRenderer(Drawing drawing = Drawing::Fast)
        : m_drawing(drawing) {}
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
    size_t cachedScaledCopies() const { return m_blitter.cachedCopies(); }

private:
    SDL_Rect visibleArea() const;
    void drawSampled(const device::Pixels& image, const SDL_Rect& source, const device::Affine& transform, int alpha);
    void fillTranslucent(const SDL_Rect& bounds, uint32_t argb);
    void applyClear() const;

    Drawing m_drawing;
    draw::Blitter m_blitter;
    // Declared in the order they depend on each other: textures go before the renderer, it before the surface.
    Surface m_target;
    RendererHandle m_renderer;
    TextureCache m_textures;
    Texture m_scratch; // translucent fills are drawn opaque here first, then blended once
    std::optional<SDL_Rect> m_clip;
    mutable std::optional<uint32_t> m_pendingClear; // the frame's background, not yet filled in
    std::vector<SDL_Vertex> m_vertices;
};

} // namespace platform::sdl
