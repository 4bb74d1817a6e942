// platform/device/Device.h
#pragma once

#include <cstdint>
#include <string>
#include "platform/device/Audio.h"
#include "platform/device/Codecs.h"
#include "platform/device/Renderer.h"

namespace platform::device {

struct WindowSettings {
    int width = 800;
    int height = 600;
    std::string title;
    uint32_t flags = 0; // the platform's window flags (resizable 4, hardware 8, ...)
};

struct InputEvent {
    enum class Type { KeyDown, KeyUp, FocusGained, FocusLost, Resized, Quit };
    Type type = Type::Quit;
    int keyCode = 0;  // the platform's key codes (Enter 13, Space 32, Left 37, ..., letters upper case)
    int charCode = 0; // the character typed, 0 for none
    int width = 0;    // Resized: the new size of the drawing area
    int height = 0;
};

// The seam to the machine: the window, its input, the clock, sound and decoders. The SDL device
// drives a real window; the headless device an offscreen surface, an injected clock and scripted input.
class Device {
public:
    virtual ~Device() = default;

    // Opens the window; throws lang::Error with one clear line when there is no display.
    virtual void open(const WindowSettings& settings) = 0;
    // The surface the stage is drawn on; valid after open.
    virtual Renderer& renderer() = 0;
    // Takes the next pending input or window event; false when there is none.
    virtual bool pollEvent(InputEvent& event) = 0;
    // Sleeps until the clock reads `seconds` or an event arrives, whichever comes first.
    virtual void waitUntil(double seconds) = 0;
    // Monotonic time in seconds since the device was made.
    virtual double now() const = 0;
    virtual Audio& audio() = 0;
    virtual Codecs& codecs() = 0;
};

} // namespace platform::device
