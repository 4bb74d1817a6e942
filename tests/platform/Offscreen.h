// The headless device wired to the SDL offscreen renderer and decoders, for tests of real pixels.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include "platform/device/Pixels.h"
#include "platform/headless/HeadlessDevice.h"

namespace platform::display {
class Stage;
}

namespace offscreen {

std::unique_ptr<platform::headless::HeadlessDevice> makeDevice();
// Draws one frame of the stage and returns it.
platform::device::Pixels draw(platform::display::Stage& stage);
// A TrueType font file for text tests: the game's own, else a system font; none when neither exists.
std::optional<std::filesystem::path> anyFont();

} // namespace offscreen
