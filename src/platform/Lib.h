// platform/Lib.h
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include "lang/Function.h"
#include "lang/Ref.h"
#include "platform/device/Device.h"
#include "platform/display/BitmapData.h"

namespace lang {
class Class;
}

namespace platform {

namespace display {
class Sprite;
class Stage;
} // namespace display

// The application: its identity, the window with its stage and root display object, the frame
// loop and the millisecond timer. Which device it runs on is chosen by setDevice before create.
class Lib {
public:
    static constexpr int FULLSCREEN = 0x1;
    static constexpr int BORDERLESS = 0x2;
    static constexpr int RESIZABLE = 0x4;
    static constexpr int HARDWARE = 0x8;
    static constexpr int VSYNC = 0x10;
    static constexpr int HW_AA = 0x20;
    static constexpr int HW_AA_HIRES = 0x60;
    static constexpr int ALLOW_SHADERS = 0x80;
    static constexpr int REQUIRE_SHADERS = 0x100;
    static constexpr int DEPTH_BUFFER = 0x200;
    static constexpr int STENCIL_BUFFER = 0x400;

    static void setPackage(const std::string& company, const std::string& file, const std::string& packageName,
                           const std::string& version);

    // Opens the window on the device, makes the stage with the root display object on it, calls
    // onReady, then runs the frame loop until the window is closed. An exception thrown by a
    // listener ends the loop and passes out of create.
    static void create(const lang::Function<void()>& onReady, int width, int height, double frameRate = 60.0,
                       uint32_t color = 0xFFFFFF, int flags = 0, const std::string& title = "",
                       const lang::Ref<display::BitmapData>& icon = nullptr, const lang::Class* stageClass = nullptr);

    // The root display object, on the stage from create on; null before.
    static const lang::Ref<display::Sprite>& current();
    static const lang::Ref<display::Stage>& stage();

    // Milliseconds on the device clock, cut to a whole number; only differences are meaningful.
    // Without a device, milliseconds of the steady clock.
    static int getTimer();

    // The device create runs on (the SDL window in the game, the headless one in tests). Replacing
    // it forgets the playing channels and the cached assets, which belong to the old one.
    static void setDevice(std::unique_ptr<device::Device> device);
    // Null when no device was set.
    static device::Device* device();

    // Drops the stage, the root, the playing sound channels, the cached assets and the device (between
    // tests). The asset manifest stays registered.
    static void reset();

    // The identity given to setPackage.
    struct Package {
        std::string company;
        std::string file;
        std::string packageName;
        std::string version;
    };
    static const Package& package();
};

} // namespace platform
