/*
 * Gives the game tests a headless device with real codecs, and pictures of single display objects.
 * installDevice sets the shared device and registers the asset manifest; draw renders a temporary
 * stage offscreen.
 */
#include "game/TestDevice.h"

#include <memory>
#include "game/TestManifest.h"
#include "platform/AssetType.h"
#include "platform/Assets.h"
#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "platform/draw/StageRenderer.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/sdl/Offscreen.h"

namespace gametest {

namespace {

platform::Assets::PathMap s_path;
platform::Assets::TypeMap s_type;

// The views load images and fonts only.
void fillViewManifest() {
    fillManifest(s_path, s_type, {platform::AssetType::SOUND, platform::AssetType::MUSIC});
}

} // namespace

void installDevice() {
    // A device already in place is kept, so a repeated call just registers the manifest again.
    if (!platform::Lib::device()) {
        platform::Lib::setDevice(std::make_unique<platform::headless::HeadlessDevice>(
            nullptr, platform::sdl::makeCodecs(), platform::headless::HeadlessAudio::fixedDuration(1.0)));
    }
    platform::Assets::registerManifest(&fillViewManifest, s_path, s_type);
}

platform::device::Pixels draw(const lang::Ref<platform::display::DisplayObject>& object, int width, int height) {
    const auto renderer = platform::sdl::makeOffscreenRenderer();
    auto stage = lang::make<platform::display::Stage>(width, height, 0xFFFFFF);
    stage->addChild(object);
    platform::draw::StageRenderer::draw(*stage, *renderer);
    // Taking the object off the temporary stage leaves it without this parent, free to be drawn
    // again.
    stage->removeChild(object);
    return renderer->capture();
}

} // namespace gametest
