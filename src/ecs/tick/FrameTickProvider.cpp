#include "ecs/tick/FrameTickProvider.h"

#include "lang/Ref.h"
#include "platform/Lib.h"

namespace ecs::tick {

namespace {

platform::events::Listener frameListener(FrameTickProvider* provider) {
    return platform::events::Listener::bindWeak<&FrameTickProvider::dispatchTick>(provider);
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
    double temp = previousTime;
    previousTime = platform::Lib::getTimer();
    double frameTime = (previousTime - temp) / 1000.0;
    if (frameTime > maximumFrameTime) {
        frameTime = maximumFrameTime;
    }
    signal.dispatch(frameTime * timeAdjustment);
}

} // namespace ecs::tick

LANG_REGISTER(ecs::tick::FrameTickProvider, "ecs.tick.FrameTickProvider", ecs::tick::ITickProvider, [](auto& c) {
    c.template field<&ecs::tick::FrameTickProvider::displayObject>("displayObject")
        .template field<&ecs::tick::FrameTickProvider::previousTime>("previousTime")
        .template field<&ecs::tick::FrameTickProvider::maximumFrameTime>("maximumFrameTime")
        .template field<&ecs::tick::FrameTickProvider::timeAdjustment>("timeAdjustment")
        .template method<&ecs::tick::FrameTickProvider::start>("start")
        .template method<&ecs::tick::FrameTickProvider::stop>("stop");
})
