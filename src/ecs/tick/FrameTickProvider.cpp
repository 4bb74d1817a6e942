#include "ecs/tick/FrameTickProvider.h"

#include <cmath>
#include <cstdint>
#include "lang/Ref.h"
#include "platform/Lib.h"

namespace ecs::tick {

namespace {

platform::events::Listener frameListener(FrameTickProvider* provider) {
    return platform::events::Listener::bindWeak<&FrameTickProvider::dispatchTick>(provider);
}

// previousTime holds a timer reading; one written by name may be any double, so it is taken
// modulo 2^32 like the timer itself rather than by an undefined cast.
int32_t asTimerReading(double reading) {
    if (!std::isfinite(reading)) {
        return 0;
    }
    const double wrapped = std::fmod(std::trunc(reading), 4294967296.0);
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(wrapped)));
}

} // namespace

FrameTickProvider::FrameTickProvider(lang::Ref<platform::display::DisplayObject> displayObject, double maximumFrameTime)
    : displayObject(std::move(displayObject))
    , maximumFrameTime(maximumFrameTime) {}

FrameTickProvider::~FrameTickProvider() {
    if (playing) {
        displayObject->removeEventListener(platform::events::Event::ENTER_FRAME, frameListener(this));
    }
}

void FrameTickProvider::start() {
    previousTime = platform::Lib::getTimer();
    displayObject->addEventListener(platform::events::Event::ENTER_FRAME, frameListener(this), false, 0, false);
    playing = true;
}

void FrameTickProvider::stop() {
    playing = false;
    displayObject->removeEventListener(platform::events::Event::ENTER_FRAME, frameListener(this), false);
}

void FrameTickProvider::dispatchTick(platform::events::Event&) {
    auto self = lang::keepAlive(this); // a listener may drop the last reference to the provider
    const int32_t before = asTimerReading(previousTime);
    const int32_t now = platform::Lib::getTimer();
    previousTime = now;
    // The timer wraps as a 32-bit Int; the wrapping difference is the true elapsed time.
    const auto elapsed = static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(before));
    double frameTime = elapsed / 1000.0;
    if (frameTime > maximumFrameTime) {
        frameTime = maximumFrameTime;
    }
    signal.dispatch(frameTime * timeAdjustment);
}

} // namespace ecs::tick

LANG_REGISTER(ecs::tick::FrameTickProvider, "ecs.tick.FrameTickProvider", ecs::tick::ITickProvider, [](auto& c) {
    using ecs::tick::FrameTickProvider;
    c.template field<&FrameTickProvider::displayObject>("displayObject")
        .template field<&FrameTickProvider::previousTime>("previousTime")
        .template field<&FrameTickProvider::maximumFrameTime>("maximumFrameTime")
        .template field<&FrameTickProvider::signal>("signal")
        .template field<&FrameTickProvider::timeAdjustment>("timeAdjustment")
        .template method<&FrameTickProvider::dispatchTick>("dispatchTick")
        .template method<&FrameTickProvider::stop>("stop")
        .template method<&FrameTickProvider::start>("start")
        .template method<&FrameTickProvider::remove>("remove")
        .template method<&FrameTickProvider::add>("add");
})
