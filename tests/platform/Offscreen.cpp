#include "platform/Offscreen.h"

#include "platform/Assets.h"
#include "platform/display/Stage.h"
#include "platform/draw/StageRenderer.h"
#include "platform/sdl/Offscreen.h"

namespace offscreen {

std::unique_ptr<platform::headless::HeadlessDevice> makeDevice() {
    return std::make_unique<platform::headless::HeadlessDevice>(platform::sdl::makeOffscreenRenderer(),
                                                                platform::sdl::makeCodecs(),
                                                                platform::headless::HeadlessAudio::fixedDuration(1.0));
}

platform::device::Pixels draw(platform::display::Stage& stage) {
    auto renderer = platform::sdl::makeOffscreenRenderer();
    platform::draw::StageRenderer::draw(stage, *renderer);
    return renderer->capture();
}

std::optional<std::filesystem::path> anyFont() {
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
