/*
 * Each show copies the frame unscaled to the top-left corner of the window's surface, fills the
 * background to its right and below when needed, and hands SDL just the rectangles it touched. The
 * members remember the surface, sizes and colour of the last completed show, and a difference from
 * them is what calls for a new background. A frame larger than the surface is cut at its right and
 * bottom edges.
 */
#include "platform/sdl/SurfacePresenter.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::sdl {

namespace {

// Both formats keep red, green and blue in the same bits of a 32-bit pixel and differ only in the
// top byte, so an ARGB8888 frame can be copied into either without conversion.
bool isFourByteRgb(Uint32 format) {
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

// Shrinks rect in place to its overlap with the other one; false when nothing is left.
bool clipped(SDL_Rect& rect, const SDL_Rect& to) {
    return SDL_IntersectRect(&rect, &to, &rect) == SDL_TRUE;
}

} // namespace

SurfacePresenter::SurfacePresenter(SDL_Window& window)
    : m_window(window) {}

void SurfacePresenter::show(const SDL_Surface& frame, uint32_t backgroundRgb, bool wholeWindow) {
    // Asked for on every show, because SDL replaces the surface when the window is resized.
    // Forgetting it on failure makes the next surface count as new, so its background is painted.
    SDL_Surface* surface = SDL_GetWindowSurface(&m_window);
    if (!surface) {
        // A window too large for memory shows nothing until it is resized; the game goes on.
        m_surface = nullptr;
        return;
    }
    const SDL_Rect area{0, 0, std::min(frame.w, surface->w), std::min(frame.h, surface->h)};
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        return;
    }
    if (isFourByteRgb(surface->format->format)) {
        const auto* from = static_cast<const unsigned char*>(frame.pixels);
        auto* to = static_cast<unsigned char*>(surface->pixels);
        for (int y = 0; y < area.h; ++y) {
            std::memcpy(to + static_cast<size_t>(y) * surface->pitch, from + static_cast<size_t>(y) * frame.pitch,
                        static_cast<size_t>(area.w) * 4);
        }
    } else {
        SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_ARGB8888, frame.pixels, frame.pitch, surface->format->format,
                          surface->pixels, surface->pitch);
    }
    // The surface keeps its pixels between shows, so the background stays correct until one of
    // these values changes.
    const bool repaint = wholeWindow || surface != m_surface || surface->w != m_surfaceWidth ||
                         surface->h != m_surfaceHeight || !SDL_RectEquals(&area, &m_frameArea) ||
                         backgroundRgb != m_background;
    std::vector<SDL_Rect> changed{area};
    if (repaint) {
        const SDL_Rect visible = visiblePart(*surface);
        const Uint32 colour = SDL_MapRGB(surface->format, (backgroundRgb >> 16) & 0xFF, (backgroundRgb >> 8) & 0xFF,
                                         backgroundRgb & 0xFF);
        // The two strips do not overlap: the corner belongs to the right one. A 640 x 448 frame in
        // a 1000 x 700 surface leaves 360 x 700 at x 640 and 640 x 252 at y 448.
        SDL_Rect right{area.w, 0, surface->w - area.w, surface->h};
        SDL_Rect below{0, area.h, area.w, surface->h - area.h};
        for (SDL_Rect* beside : {&right, &below}) {
            if (clipped(*beside, visible)) {
                SDL_FillRect(surface, beside, colour);
                changed.push_back(*beside);
            }
        }
    }
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
    std::erase_if(changed, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
    if (!changed.empty()) {
        SDL_UpdateWindowSurfaceRects(&m_window, changed.data(), static_cast<int>(changed.size()));
    }
    m_surface = surface;
    m_surfaceWidth = surface->w;
    m_surfaceHeight = surface->h;
    m_frameArea = area;
    m_background = backgroundRgb;
}

// The part of the window on any display, in window pixels: a window far larger than the screen
// has its background painted only where it can be seen (moving it exposes the rest, and shows it anew).
SDL_Rect SurfacePresenter::visiblePart(const SDL_Surface& surface) const {
    // Without usable display bounds the whole window counts as visible, which costs time but
    // leaves nothing unpainted.
    const SDL_Rect whole{0, 0, surface.w, surface.h};
    int left = 0;
    int top = 0;
    SDL_GetWindowPosition(&m_window, &left, &top);
    const int displays = SDL_GetNumVideoDisplays();
    if (displays <= 0) {
        return whole;
    }
    SDL_Rect seen{0, 0, 0, 0};
    for (int i = 0; i < displays; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) != 0) {
            return whole;
        }
        // Moves the display from desktop to window coordinates: with the window at x 1800, a
        // display from 0 to 1920 spans -1800 to 120, of which 0 to 120 is kept.
        bounds.x -= left;
        bounds.y -= top;
        if (clipped(bounds, whole)) {
            // The union is one bounding rectangle, so it may also cover a gap between displays.
            SDL_UnionRect(&seen, &bounds, &seen);
        }
    }
    return seen;
}

} // namespace platform::sdl
