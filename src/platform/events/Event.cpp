// platform/events/Event.cpp
#include "platform/events/Event.h"

#include "platform/events/EventDispatcher.h"

namespace platform::events {

// Builds an event from its type and two yes/no enums, stored as plain bools, and registers its
// fields for access by name. The constructor leaves both targets null; a dispatcher sets them
// during delivery. toString shows only the type.
Event::Event(std::string type, Bubbles bubbles, Cancelable cancelable)
    : type(std::move(type))
    , bubbles(bubbles == Bubbles::Yes)
    , cancelable(cancelable == Cancelable::Yes) {}

Event::~Event() = default;

std::string Event::toString() const {
    return "[Event type=\"" + type + "\"]";
}

} // namespace platform::events

LANG_REGISTER(platform::events::Event, "platform.events.Event", lang::Object, [](auto& c) {
    // eventPhase is not registered, so by-name access covers only these five fields.
    c.constructor()
        .template field<&platform::events::Event::type>("type")
        .template field<&platform::events::Event::bubbles>("bubbles")
        .template field<&platform::events::Event::cancelable>("cancelable")
        .template field<&platform::events::Event::target>("target")
        .template field<&platform::events::Event::currentTarget>("currentTarget");
})
