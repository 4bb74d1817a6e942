// ecs/tick/ITickProvider.h
#pragma once

#include "lang/Function.h"
#include "lang/Registration.h"

namespace ecs::tick {

// The per-frame time source: while playing, it calls its listeners with the frame time in seconds.
class ITickProvider : public lang::Object {
    LANG_CLASS(ITickProvider)
    using Listener = lang::Function<void(double)>;

    virtual void stop() = 0;
    virtual void start() = 0;
    virtual void remove(const Listener& listener) = 0;
    virtual void add(const Listener& listener) = 0;

    bool playing = false; // written only by start and stop
};

} // namespace ecs::tick
