/*
 * Supplies what the pixel and sound tests need: a headless device with real SDL drawing and
 * decoding, a one-call way to get a stage's pixels, a silent sound file built in memory, and a
 * font from the machine.
 */
#include "platform/Offscreen.h"

#include "platform/Assets.h"
#include "platform/display/Stage.h"
#include "platform/draw/StageRenderer.h"
#include "platform/sdl/Offscreen.h"

namespace offscreen {

std::unique_ptr<platform::headless::HeadlessDevice> makeDevice() {
    return std::make_unique<platform::headless::HeadlessDevice>(
        platform::sdl::makeOffscreenRenderer(), platform::sdl::makeCodecs(), &platform::sdl::decodeSound);
}

platform::device::Pixels draw(platform::display::Stage& stage) {
    // A new renderer for each call keeps one drawing from showing through in the next; capture has
    // to follow the draw.
    auto renderer = platform::sdl::makeOffscreenRenderer();
    platform::draw::StageRenderer::draw(stage, *renderer);
    return renderer->capture();
}

std::vector<unsigned char> wav(double seconds, int rate) {
    // A fraction of a sample is cut off. For 0.5 seconds at 22050 this gives 11025 samples, 22050
    // data bytes and a 22094-byte file.
    const auto samples = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataBytes = samples * 2;
    std::vector<unsigned char> out(44 + dataBytes, 0);
    // The three writers share this position, so the order of the calls below is the layout of the
    // header.
    size_t at = 0;
    auto text = [&](const char* s) {
        for (int i = 0; i < 4; ++i) {
            out[at++] = static_cast<unsigned char>(s[i]);
        }
    };
    auto u32 = [&](uint32_t v) {
        // WAV numbers are little-endian: lowest byte first, whatever the host's own order.
        for (int i = 0; i < 4; ++i) {
            out[at++] = static_cast<unsigned char>(v >> (8 * i));
        }
    };
    auto u16 = [&](uint32_t v) {
        out[at++] = static_cast<unsigned char>(v);
        out[at++] = static_cast<unsigned char>(v >> 8);
    };
    text("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    text("data");
    u32(dataBytes);
    return out;
}

std::optional<std::filesystem::path> anyFont() {
    // With an error code the filesystem calls do not throw: a failed read_symlink gives an empty
    // path, and the first candidate becomes relative to the working directory.
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path candidates[] = {
        exe.parent_path() / "assets/fonts/visitor1.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    for (const auto& path : candidates) {
        if (std::filesystem::exists(path, error)) {
            return path;
        }
    }
    return std::nullopt;
}

} // namespace offscreen
