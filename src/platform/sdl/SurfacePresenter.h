// platform/sdl/SurfacePresenter.h
#pragma once

#include "platform/sdl/Presenter.h"

namespace platform::sdl {

// Copies frames into the window's own surface (shared memory with the X server where it has it), with
// no renderer and no OpenGL: the frames are drawn in software anyway. The background beside the frame
// is painted only when the window needs all of it, and only where the window lies on a display.
class SurfacePresenter final : public Presenter {
public:
    explicit SurfacePresenter(SDL_Window& window);

    void show(const SDL_Surface& frame, uint32_t backgroundRgb, bool wholeWindow) override;

private:
    SDL_Rect visiblePart(const SDL_Surface& surface) const;

    SDL_Window& m_window;
    // What the last show left on the window, to know when the background needs painting again.
    const SDL_Surface* m_surface = nullptr; // not owned: SDL keeps the window's surface
    int m_surfaceWidth = 0;
    int m_surfaceHeight = 0;
    SDL_Rect m_frameArea{0, 0, 0, 0};
    uint32_t m_background = 0;
};

} // namespace platform::sdl
