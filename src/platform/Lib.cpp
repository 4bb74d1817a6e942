// platform/Lib.cpp
#include "platform/Lib.h"

#include <chrono>
#include "lang/Class.h"
#include "lang/Error.h"
#include "platform/Assets.h"
#include "platform/FrameLoop.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/media/SoundChannel.h"

namespace platform {

namespace {

// Keeps the one application state and runs the window on it. setDevice must come before create,
// which opens the device, builds the stage and its root sprite, calls onReady and stays in the
// frame loop until that ends. The stage and root stay reachable after create returns, until reset
// or the next create. Members are destroyed in reverse order, so the stage goes before the device.
struct State {
    std::unique_ptr<device::Device> device;
    lang::Ref<display::Stage> stage;
    lang::Ref<display::Sprite> current;
    Lib::Package package;
    bool running = false;
};

State& state() {
    static State s;
    return s;
}

lang::Ref<display::Stage> makeStage(const lang::Class* stageClass) {
    if (stageClass) {
        // Checked before an instance is made, so a wrong class throws without being constructed.
        if (!stageClass->isSameOrSubclassOf(display::Stage::staticClass())) {
            throw lang::Error("Lib.create: the stage class " + stageClass->name() + " is not a Stage");
        }
        return lang::staticRefCast<display::Stage>(stageClass->createInstance());
    }
    return lang::make<display::Stage>();
}

} // namespace

void Lib::setPackage(const std::string& company, const std::string& file, const std::string& packageName,
                     const std::string& version) {
    state().package = {company, file, packageName, version};
}

const Lib::Package& Lib::package() {
    return state().package;
}

void Lib::create(const lang::Function<void()>& onReady, int width, int height, double frameRate, uint32_t color,
                 int flags, const std::string& title, const lang::Ref<display::BitmapData>& icon,
                 const lang::Class* stageClass) {
    (void)icon;
    State& s = state();
    if (!s.device) {
        throw lang::Error("Lib.create: no device; call Lib::setDevice first");
    }
    if (s.running) {
        throw lang::Error("Lib.create: the window is already open");
    }
    // Set after both checks, so a nested call throws without clearing the flag of the one that
    // runs. The guard below clears it on return and on an exception alike, and create can then be
    // called again.
    s.running = true;
    struct Running {
        ~Running() { state().running = false; }
    } running;

    s.device->open({width, height, title, static_cast<uint32_t>(flags)});
    s.stage = makeStage(stageClass);
    s.stage->resize(width, height);
    s.stage->color = color;
    s.current = lang::make<display::Sprite>();
    s.stage->addChild(s.current);
    // The root is on the stage by now, so onReady can fill it before the first frame.
    onReady();
    FrameLoop loop(*s.device, *s.stage, frameRate);
    loop.run();
}

const lang::Ref<display::Sprite>& Lib::current() {
    return state().current;
}

const lang::Ref<display::Stage>& Lib::stage() {
    return state().stage;
}

int Lib::getTimer() {
    if (const auto* device = state().device.get()) {
        // Wraps like a 32-bit Int after 2^31 ms (about 25 days), so differences stay right; a plain
        // cast would be undefined there.
        const auto milliseconds = static_cast<int64_t>(device->now() * 1000.0);
        return static_cast<int32_t>(static_cast<uint32_t>(milliseconds));
    }
    // Set on the first call, so the count starts near zero.
    static const auto start = std::chrono::steady_clock::now();
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

void Lib::setDevice(std::unique_ptr<device::Device> device) {
    // Channels and cached assets go first, while the device they came from still exists.
    media::SoundChannel::forgetAll();
    Assets::clearCache();
    state().device = std::move(device);
}

device::Device* Lib::device() {
    return state().device.get();
}

void Lib::reset() {
    State& s = state();
    media::SoundChannel::forgetAll();
    Assets::clearCache();
    s.current = nullptr;
    s.stage = nullptr;
    s.device.reset();
    s.package = {};
}

} // namespace platform
