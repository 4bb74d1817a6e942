// platform/FrameLoop.cpp
#include "platform/FrameLoop.h"

#include <cmath>
#include "platform/display/Stage.h"
#include "platform/draw/StageRenderer.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/media/SoundChannel.h"

namespace platform {

// Runs a window as one loop over the device and the stage, both held by reference, so they must
// outlive it. A round passes the pending events to the stage, reports finished sound channels,
// then either runs a frame or sleeps until one is due. A frame rate that is zero, negative,
// infinite or not a number falls back to 60 frames a second.
FrameLoop::FrameLoop(device::Device& device, display::Stage& stage, double frameRate)
    : m_device(device)
    , m_stage(stage)
    , m_interval(frameRate > 0 && std::isfinite(frameRate) ? 1.0 / frameRate : 1.0 / 60.0) {}

void FrameLoop::run() {
    double nextFrame = m_device.now();
    for (;;) {
        device::InputEvent event;
        while (m_device.pollEvent(event)) {
            if (!handle(event)) {
                return;
            }
        }
        media::SoundChannel::deliverFinished(m_device.audio());
        const double now = m_device.now();
        if (now >= nextFrame) {
            // Counted from now and not from the missed due time, so a late loop skips frames: 0.1
            // s late at 60 per second gives one frame, not six.
            nextFrame = now + m_interval;
            frame();
        } else {
            m_device.waitUntil(nextFrame);
        }
    }
}

bool FrameLoop::handle(const device::InputEvent& event) {
    using Type = device::InputEvent::Type;
    switch (event.type) {
    case Type::Quit:
        return false;
    case Type::KeyDown:
    case Type::KeyUp:
        m_stage.dispatchToFocus(lang::make<events::KeyboardEvent>(
            event.type == Type::KeyDown ? events::KeyboardEvent::KEY_DOWN : events::KeyboardEvent::KEY_UP,
            events::Bubbles::Yes, events::Cancelable::No, event.charCode, event.keyCode));
        break;
    case Type::FocusGained:
        m_stage.broadcast(events::Event::ACTIVATE);
        break;
    case Type::FocusLost:
        m_stage.broadcast(events::Event::DEACTIVATE);
        break;
    case Type::Resized:
        m_stage.resize(event.width, event.height);
        break;
    }
    return true;
}

void FrameLoop::frame() {
    m_stage.broadcast(events::Event::ENTER_FRAME);
    device::Renderer& renderer = m_device.renderer();
    // The stage is asked first; if it reports changes, the renderer is not asked to repeat.
    if (m_stage.takeChanges() || !renderer.repeatLastFrame()) {
        draw::StageRenderer::draw(m_stage, renderer);
    }
}

} // namespace platform
