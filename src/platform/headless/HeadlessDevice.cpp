// platform/headless/HeadlessDevice.cpp
#include "platform/headless/HeadlessDevice.h"

#include <algorithm>
#include "lang/Error.h"
#include "platform/headless/NullRenderer.h"

namespace platform::headless {

// Runs on a clock held in m_now, which the renderer and the audio read through lambdas bound to
// this object. The push methods insert events into a script sorted by time, pollEvent hands out
// those that are due, and waitUntil moves the clock no further than the next one. A frame limit
// adds a Quit of its own, ahead of the script.
HeadlessDevice::HeadlessDevice(std::unique_ptr<device::Renderer> renderer, std::unique_ptr<device::Codecs> codecs,
                               HeadlessAudio::Decoder decoder)
    : m_codecs(std::move(codecs))
    , m_renderer(renderer ? std::move(renderer) : std::make_unique<NullRenderer>(), [this] { return m_now; })
    , m_audio([this] { return m_now; }, std::move(decoder)) {}

HeadlessDevice::~HeadlessDevice() = default;

void HeadlessDevice::open(const device::WindowSettings& settings) {
    m_settings = settings;
}

bool HeadlessDevice::pollEvent(device::InputEvent& event) {
    if (m_quitAfter && m_renderer.frameCount() >= *m_quitAfter) {
        // Clearing the limit makes this Quit come out once; later polls go on with the script.
        m_quitAfter.reset();
        event = {};
        event.type = device::InputEvent::Type::Quit;
        return true;
    }
    // The script is sorted, so if its front is not due, nothing behind it is.
    if (m_script.empty() || m_script.front().at > m_now) {
        return false;
    }
    event = m_script.front().event;
    m_script.erase(m_script.begin());
    return true;
}

void HeadlessDevice::waitUntil(double seconds) {
    // A Quit is already due, so time stands still until pollEvent has delivered it.
    if (m_quitAfter && m_renderer.frameCount() >= *m_quitAfter) {
        return;
    }
    double until = seconds;
    if (!m_script.empty()) {
        until = std::min(until, m_script.front().at);
    }
    // An overdue event must not turn the clock back: at 1.0, waiting for 2.0 with an event at 0.5
    // stays at 1.0, with one at 1.5 it moves to 1.5.
    m_now = std::max(m_now, until);
}

device::Codecs& HeadlessDevice::codecs() {
    if (!m_codecs) {
        throw lang::Error("The headless device was made without decoders");
    }
    return *m_codecs;
}

void HeadlessDevice::pushEvent(const device::InputEvent& event, double atSeconds) {
    // upper_bound finds the place behind events of equal time, which keeps them in push order.
    auto after = std::upper_bound(m_script.begin(), m_script.end(), atSeconds,
                                  [](double at, const Scheduled& s) { return at < s.at; });
    m_script.insert(after, {atSeconds, event});
}

void HeadlessDevice::pushKey(int keyCode, bool down, double atSeconds) {
    device::InputEvent event;
    event.type = down ? device::InputEvent::Type::KeyDown : device::InputEvent::Type::KeyUp;
    event.keyCode = keyCode;
    pushEvent(event, atSeconds);
}

void HeadlessDevice::pushFocus(bool gained, double atSeconds) {
    device::InputEvent event;
    event.type = gained ? device::InputEvent::Type::FocusGained : device::InputEvent::Type::FocusLost;
    pushEvent(event, atSeconds);
}

void HeadlessDevice::pushResize(int width, int height, double atSeconds) {
    device::InputEvent event;
    event.type = device::InputEvent::Type::Resized;
    event.width = width;
    event.height = height;
    pushEvent(event, atSeconds);
}

void HeadlessDevice::quitAfterFrames(size_t frames) {
    // Compared with all frames finished since the device was made, not since this call: after 10
    // frames, a limit of 3 quits at the next poll.
    m_quitAfter = frames;
}

void HeadlessDevice::pushQuit(double atSeconds) {
    device::InputEvent event;
    event.type = device::InputEvent::Type::Quit;
    pushEvent(event, atSeconds);
}

} // namespace platform::headless
