// platform/events/KeyboardEvent.h
#pragma once

#include <string>
#include "platform/events/Event.h"

namespace platform::events {

// A key pressed or released; keyCode is one of the ui::Keyboard codes.
class KeyboardEvent : public Event {
    LANG_CLASS(KeyboardEvent)
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    explicit KeyboardEvent(std::string type = "", Bubbles bubbles = Bubbles::Yes,
                           Cancelable cancelable = Cancelable::No, int charCode = 0, int keyCode = 0);

    int charCode = 0;
    int keyCode = 0;

    std::string toString() const override;
};

} // namespace platform::events
