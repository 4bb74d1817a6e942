// platform/events/KeyboardEvent.cpp
#include "platform/events/KeyboardEvent.h"

namespace platform::events {

// Adds two key numbers to the base event, which receives the type and flags, and registers them
// for access by name. The numbers are stored as given, without a range check.
KeyboardEvent::KeyboardEvent(std::string type, Bubbles bubbles, Cancelable cancelable, int charCode, int keyCode)
    : Event(std::move(type), bubbles, cancelable)
    , charCode(charCode)
    , keyCode(keyCode) {}

std::string KeyboardEvent::toString() const {
    // Type keyDown with keyCode 65 gives [KeyboardEvent type="keyDown" keyCode=65].
    return "[KeyboardEvent type=\"" + type + "\" keyCode=" + std::to_string(keyCode) + "]";
}

} // namespace platform::events

LANG_REGISTER(platform::events::KeyboardEvent, "platform.events.KeyboardEvent", platform::events::Event, [](auto& c) {
    c.constructor()
        .template field<&platform::events::KeyboardEvent::charCode>("charCode")
        .template field<&platform::events::KeyboardEvent::keyCode>("keyCode");
})
