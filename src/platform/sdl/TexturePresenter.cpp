/*
 * Each show uploads the frame to a streaming texture, clears the window to the background colour,
 * copies the texture on top and presents the result. The texture is kept between calls and made
 * again only when the frame's size changes.
 */
#include "platform/sdl/TexturePresenter.h"

#include <string>
#include "lang/Error.h"
#include "platform/sdl/SdlError.h"

namespace platform::sdl {

void TexturePresenter::show(const SDL_Surface& frame, uint32_t backgroundRgb, bool wholeWindow) {
    (void)wholeWindow; // the GPU shows the whole window every time
    int shownWidth = 0;
    int shownHeight = 0;
    if (m_shown) {
        SDL_QueryTexture(m_shown.get(), nullptr, nullptr, &shownWidth, &shownHeight);
    }
    if (!m_shown || shownWidth != frame.w || shownHeight != frame.h) {
        m_shown.reset(SDL_CreateTexture(m_renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                        frame.w, frame.h));
        if (!m_shown) {
            throw lang::Error("Cannot show a frame of " + std::to_string(frame.w) + " x " + std::to_string(frame.h) +
                              " pixels in the window (SDL: " + sdlError() + ")");
        }
        // The frame replaces what was cleared, whatever its alpha holds.
        SDL_SetTextureBlendMode(m_shown.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(m_shown.get(), SDL_ScaleModeNearest);
    }
    SDL_UpdateTexture(m_shown.get(), nullptr, frame.pixels, frame.pitch);
    SDL_SetRenderDrawColor(m_renderer.get(), (backgroundRgb >> 16) & 0xFF, (backgroundRgb >> 8) & 0xFF,
                           backgroundRgb & 0xFF, 0xFF);
    SDL_RenderClear(m_renderer.get());
    // The target has the frame's own size, because a null rectangle would stretch the texture over
    // the whole window. What lies outside it keeps the colour of the clear.
    const SDL_Rect unscaled{0, 0, frame.w, frame.h};
    SDL_RenderCopy(m_renderer.get(), m_shown.get(), nullptr, &unscaled);
    SDL_RenderPresent(m_renderer.get());
}

} // namespace platform::sdl
