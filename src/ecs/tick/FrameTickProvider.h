// ecs/tick/FrameTickProvider.h
#pragma once

#include "ecs/signals/Signal1.h"
#include "ecs/tick/ITickProvider.h"
#include "lang/Ref.h"
#include "lang/Registration.h"
#include "platform/display/DisplayObject.h"
#include "platform/events/Event.h"

namespace ecs::tick {

// Ticks once per "enterFrame" of its display object with the time since the previous tick, in
// seconds, bounded by maximumFrameTime and then scaled by timeAdjustment. The provider owns its
// display object; its frame listener there does not own the provider, so whoever starts the
// provider keeps it (it stops when it is destroyed).
class FrameTickProvider final : public ITickProvider {
    LANG_CLASS(FrameTickProvider)

    explicit FrameTickProvider(lang::Ref<platform::display::DisplayObject> displayObject,
                               double maximumFrameTime = 1e16);
    FrameTickProvider(const FrameTickProvider&) = delete;
    FrameTickProvider& operator=(const FrameTickProvider&) = delete;
    ~FrameTickProvider() override;

    void dispatchTick(platform::events::Event& event);
    void stop() override;
    void start() override;
    void remove(const Listener& listener) override { signal.remove(listener); }
    void add(const Listener& listener) override { signal.add(listener); }

    lang::Ref<platform::display::DisplayObject> displayObject;
    double previousTime = 0; // timer reading in milliseconds
    double maximumFrameTime;
    signals::Signal1<double> signal;
    double timeAdjustment = 1.0;
};

} // namespace ecs::tick
