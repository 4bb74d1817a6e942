/*
 * Drawing calls between beginFrame and endFrame are only recorded; endFrame then picks the
 * offscreen size, replays the recording into m_drawing and passes the result to the presenter.
 * Recording comes first because the size depends on how far the drawing reaches. presentAgain and
 * capture both reuse the pixels that m_drawing still holds from the last frame.
 */
#include "platform/sdl/WindowRenderer.h"

#include <algorithm>
#include <cstring>
#include "lang/Error.h"
#include "platform/sdl/HardwareRenderer.h"
#include "platform/sdl/SdlError.h"
#include "platform/sdl/SurfacePresenter.h"
#include "platform/sdl/TexturePresenter.h"

namespace platform::sdl {

namespace {

constexpr uint32_t kResizable = 4; // the platform's window flags
constexpr uint32_t kHardware = 8;
constexpr int kFrameStep = 64; // the frame grows in steps, so that things moving at its edge do not resize it

// Rounds up to a multiple of kFrameStep: 64 stays 64 and 65 becomes 128.
int roundedUp(int value) {
    return (value + kFrameStep - 1) / kFrameStep * kFrameStep;
}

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
        // A null result is no error: m_presenter stays empty and the surface presenter below takes
        // over.
        if (auto hardware = openHardwareRenderer(*m_window)) {
            m_presenter = std::make_unique<TexturePresenter>(std::move(hardware));
        }
    }
    if (!m_presenter) {
        // The window's own surface, not one SDL would make of an OpenGL texture behind our back.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        m_presenter = std::make_unique<SurfacePresenter>(*m_window);
    }
}

WindowRenderer::~WindowRenderer() = default;

void WindowRenderer::beginFrame(int width, int height, uint32_t backgroundRgb) {
    m_width = std::max(width, 1);
    m_height = std::max(height, 1);
    // The top byte is cleared here, so capture can add an opaque alpha with a plain OR.
    m_background = backgroundRgb & 0xFFFFFF;
    m_recording.begin(m_width, m_height);
}

// Each side is chosen anew only when it is too small for the drawing or larger than the stage;
// otherwise it stays, even if less is drawn. On a stage 800 wide, 130 used pixels give 192, a
// later 100 keeps 192, and 790 rounds to 832 but is held to 800.
void WindowRenderer::chooseFrameSize() {
    const int usedWidth = std::max(m_recording.usedWidth(), 1);
    const int usedHeight = std::max(m_recording.usedHeight(), 1);
    if (m_frameWidth < usedWidth || m_frameWidth > m_width) {
        m_frameWidth = std::min(roundedUp(usedWidth), m_width);
    }
    if (m_frameHeight < usedHeight || m_frameHeight > m_height) {
        m_frameHeight = std::min(roundedUp(usedHeight), m_height);
    }
}

void WindowRenderer::endFrame() {
    chooseFrameSize();
    m_drawing.beginFrame(m_frameWidth, m_frameHeight, m_background);
    m_recording.replay(m_drawing);
    m_drawing.endFrame();
    m_drawn = true;
    m_presenter->show(*m_drawing.target(), m_background, false);
}

void WindowRenderer::presentAgain() {
    if (m_drawn) {
        m_presenter->show(*m_drawing.target(), m_background, true);
    }
}

device::Pixels WindowRenderer::capture() const {
    device::Pixels frame = m_drawing.capture();
    // With no pixels to extend, the empty result is passed on instead of a stage of plain
    // background.
    if (frame.argb.empty()) {
        return frame;
    }
    device::Pixels stage{m_width, m_height, {}};
    // Starts as opaque background, since the frame may cover only the top-left part of the stage.
    stage.argb.assign(static_cast<size_t>(m_width) * m_height, 0xFF000000u | m_background);
    const int width = std::min(frame.width, m_width);
    for (int y = 0; y < std::min(frame.height, m_height); ++y) {
        // The two images can differ in width, so each row has its own offset in both.
        std::memcpy(stage.argb.data() + static_cast<size_t>(y) * m_width,
                    frame.argb.data() + static_cast<size_t>(y) * frame.width, static_cast<size_t>(width) * 4);
    }
    return stage;
}

} // namespace platform::sdl
