/*
 * Joins the window, input, clock, sound and decoders of one machine into a single device. open
 * must succeed before renderer is called or events arrive; the clock, audio and codecs work
 * without it, the last two being made at first use. pollEvent empties SDL's queue through
 * translate, and waitUntil sleeps between frames but returns early when an event comes in, so that
 * the caller can poll again.
 */
#include "platform/sdl/SdlDevice.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include "lang/Error.h"
#include "platform/sdl/KeyMap.h"
#include "platform/sdl/OpenAudio.h"
#include "platform/sdl/SdlCodecs.h"
#include "platform/sdl/SdlError.h"

namespace platform::sdl {

namespace {

// SDL falls back to these when there is no display at all; a window there is seen by no one.
bool isHeadlessDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// The window's pixels may have been lost or newly come into view.
bool needsShowingAgain(Uint8 windowEvent) {
    switch (windowEvent) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
        return true;
    default:
        return false;
    }
}

} // namespace

// now() counts from this moment, so times are seconds since the device was made.
SdlDevice::SdlDevice()
    : m_start(SDL_GetPerformanceCounter())
    , m_ticksPerSecond(static_cast<double>(SDL_GetPerformanceFrequency())) {}

SdlDevice::~SdlDevice() = default;

void SdlDevice::open(const device::WindowSettings& settings) {
    if (m_window) {
        throw lang::Error("The window is already open");
    }
    const std::string noDisplay = "Cannot open the window: no display available (SDL";
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0"); // a window, not a full screen
    // Held in a local until the window exists: if anything below throws, the device stays closed
    // and open can be tried again.
    auto video = Subsystem::acquire(Subsystem::Kind::Video);
    if (!video) {
        throw lang::Error(noDisplay + ": " + sdlError() + ")");
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // A headless driver is accepted only when the hint names it. With the driver "dummy" and no
    // hint this throws; with the hint "dummy" the window opens.
    if (isHeadlessDriver(driver) && !(asked && std::strstr(asked, driver))) {
        throw lang::Error(noDisplay + " found only its " + driver + " video driver)");
    }
    m_window = std::make_unique<WindowRenderer>(settings);
    m_video = std::move(video);
    m_quitReported = false;
}

device::Renderer& SdlDevice::renderer() {
    if (!m_window) {
        throw lang::Error("The window is not open");
    }
    return *m_window;
}

bool SdlDevice::pollEvent(device::InputEvent& event) {
    if (!m_video) {
        return false;
    }
    SDL_Event polled;
    // Events that translate turns down are skipped, so false means the queue has run empty, not
    // that the last event was of no interest.
    while (SDL_PollEvent(&polled)) {
        if (polled.type == SDL_WINDOWEVENT && m_window && needsShowingAgain(polled.window.event)) {
            m_window->presentAgain(); // frames that did not change are not shown again on their own
        }
        if (translate(polled, event)) {
            return true;
        }
    }
    return false;
}

// Returns false for events the program is not told about. `to` is reset first, so nothing from the
// previous event shows through.
bool SdlDevice::translate(const SDL_Event& from, device::InputEvent& to) {
    using Type = device::InputEvent::Type;
    to = device::InputEvent{};
    switch (from.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        to.type = from.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp;
        to.keyCode = platformKeyCode(from.key.keysym.sym);
        to.charCode = platformCharCode(from.key.keysym.sym, from.key.keysym.mod);
        // Keys with no platform code are dropped, even if they have a character.
        return to.keyCode != 0;
    case SDL_WINDOWEVENT:
        switch (from.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            to.type = Type::FocusGained;
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            to.type = Type::FocusLost;
            return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            to.type = Type::Resized;
            to.width = from.window.data1;
            to.height = from.window.data2;
            return true;
        // Leaves only the inner switch, so closing the window goes on into the SDL_QUIT case.
        case SDL_WINDOWEVENT_CLOSE:
            break;
        default:
            return false;
        }
        [[fallthrough]];
    case SDL_QUIT:
        to.type = Type::Quit;
        // Further close or quit events are swallowed after the first.
        if (m_quitReported) {
            return false;
        }
        m_quitReported = true;
        return true;
    default:
        return false;
    }
}

// May return before the time is reached, so the caller has to check now() again. With 16.4 ms left
// it waits 16 ms in SDL and sleeps the other 0.4 ms. A time in the past, or NaN, returns at once.
void SdlDevice::waitUntil(double seconds) {
    const double remaining = seconds - now();
    if (!(remaining > 0)) {
        return;
    }
    // Whole milliseconds in SDL's wait, which wakes early for an event, then the fraction in a
    // finer sleep: rounding up to the millisecond would turn 61 frames a second into 58.
    const int milliseconds = static_cast<int>(std::min(std::floor(remaining * 1000), 60'000.0));
    if (milliseconds > 0) {
        if (m_video) {
            // The null pointer leaves the event in the queue for pollEvent to fetch.
            if (SDL_WaitEventTimeout(nullptr, milliseconds) == 1) {
                return;
            }
        } else {
            SDL_Delay(static_cast<Uint32>(milliseconds));
        }
    }
    const double rest = seconds - now();
    // The plain sleep cannot be woken by an event, so it is kept under 2 ms. After a wait cut off
    // at 60 seconds the rest is longer, and the caller has to come back.
    if (rest > 0 && rest < 0.002) {
        std::this_thread::sleep_for(std::chrono::duration<double>(rest));
    }
}

double SdlDevice::now() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - m_start) / m_ticksPerSecond;
}

device::Audio& SdlDevice::audio() {
    if (!m_audio) {
        // The clock captures this device, so the audio must not outlive it; as a member declared
        // after the clock's fields, it is destroyed before them.
        m_audio = openAudio([this] { return now(); });
    }
    return *m_audio;
}

device::Codecs& SdlDevice::codecs() {
    // If the constructor throws, m_codecs stays empty and the next call tries again.
    if (!m_codecs) {
        m_codecs = std::make_unique<SdlCodecs>();
    }
    return *m_codecs;
}

} // namespace platform::sdl
