#include "platform/sdl/WindowRenderer.h"

#include "lang/Error.h"
#include "platform/sdl/SdlError.h"

namespace platform::sdl {

namespace {

constexpr uint32_t kResizable = 4; // the platform's window flags
constexpr uint32_t kHardware = 8;

} // namespace

WindowRenderer::WindowRenderer(const device::WindowSettings& settings) {
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (settings.flags & kResizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    m_window.reset(SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    settings.width, settings.height, flags));
    if (!m_window) {
        throw lang::Error("Cannot open the window (SDL: " + sdlError() + ")");
    }
    if (settings.flags & kHardware) {
        m_presenter.reset(SDL_CreateRenderer(m_window.get(), -1, SDL_RENDERER_ACCELERATED));
    }
    if (!m_presenter) {
        m_presenter.reset(SDL_CreateRenderer(m_window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!m_presenter) {
        throw lang::Error("Cannot draw in the window (SDL: " + sdlError() + ")");
    }
}

void WindowRenderer::endFrame() {
    m_drawing.endFrame();
    SDL_Surface* frame = m_drawing.target();
    if (!frame) {
        return;
    }
    int shownWidth = 0;
    int shownHeight = 0;
    if (m_shown) {
        SDL_QueryTexture(m_shown.get(), nullptr, nullptr, &shownWidth, &shownHeight);
    }
    if (!m_shown || shownWidth != frame->w || shownHeight != frame->h) {
        m_shown.reset(SDL_CreateTexture(m_presenter.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                        frame->w, frame->h));
        if (!m_shown) {
            throw lang::Error("Cannot show a frame of " + std::to_string(frame->w) + " x " + std::to_string(frame->h) +
                              " pixels in the window (SDL: " + sdlError() + ")");
        }
        SDL_SetTextureBlendMode(m_shown.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(m_shown.get(), SDL_ScaleModeNearest);
    }
    SDL_UpdateTexture(m_shown.get(), nullptr, frame->pixels, frame->pitch);
    SDL_SetRenderDrawColor(m_presenter.get(), 0, 0, 0, 0xFF);
    SDL_RenderClear(m_presenter.get());
    const SDL_Rect unscaled{0, 0, frame->w, frame->h};
    SDL_RenderCopy(m_presenter.get(), m_shown.get(), nullptr, &unscaled);
    SDL_RenderPresent(m_presenter.get());
}

} // namespace platform::sdl
