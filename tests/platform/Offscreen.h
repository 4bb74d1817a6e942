// The headless device wired to the SDL offscreen renderer and decoders, for tests of real pixels.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>
#include "platform/device/Pixels.h"
#include "platform/headless/HeadlessDevice.h"

namespace platform::display {
class Stage;
}

namespace offscreen {

// Draws on the SDL offscreen surface, decodes with the SDL decoders, plays silently.
std::unique_ptr<platform::headless::HeadlessDevice> makeDevice();
// A mono 16-bit WAV file of that many seconds of silence.
std::vector<unsigned char> wav(double seconds, int rate = 22050);
// Draws one frame of the stage and returns it.
platform::device::Pixels draw(platform::display::Stage& stage);
// A TrueType font file for text tests: the game's own, else a system font; none when neither exists.
std::optional<std::filesystem::path> anyFont();

} // namespace offscreen
