// platform/FrameLoop.h
#pragma once

#include "platform/device/Device.h"

namespace platform {

namespace display {
class Stage;
}

// The loop inside Lib::create: input and window events, then a frame ("enterFrame" broadcast and
// drawing) once at least one frame interval has passed since the last one began, and finished sound
// channels between frames; it sleeps on the device until the next event or frame is due. A frame in
// which nothing on the stage changed is not drawn again where the renderer can repeat the last one.
class FrameLoop {
public:
    FrameLoop(device::Device& device, display::Stage& stage, double frameRate);

    // Returns when the window is closed.
    void run();

private:
    bool handle(const device::InputEvent& event); // false for Quit
    void frame();

    device::Device& m_device;
    display::Stage& m_stage;
    double m_interval;
};

} // namespace platform
