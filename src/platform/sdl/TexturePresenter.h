// platform/sdl/TexturePresenter.h
#pragma once

#include "platform/sdl/Handles.h"
#include "platform/sdl/Presenter.h"

namespace platform::sdl {

// Uploads frames to a texture of a hardware renderer and lets the GPU clear and show the window.
class TexturePresenter final : public Presenter {
public:
    explicit TexturePresenter(RendererHandle renderer)
        : m_renderer(std::move(renderer)) {}

    void show(const SDL_Surface& frame, uint32_t backgroundRgb, bool wholeWindow) override;

private:
    // Declared in the order they depend on each other: the texture goes before its renderer.
    RendererHandle m_renderer;
    Texture m_shown; // the last frame, uploaded
};

} // namespace platform::sdl
