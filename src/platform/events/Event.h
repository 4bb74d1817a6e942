// platform/events/Event.h
#pragma once

#include <string>
#include "lang/Object.h"
#include "lang/Ref.h"
#include "lang/Registration.h"
#include "platform/events/EventPhase.h"

namespace platform::events {

class EventDispatcher;

enum class Bubbles : bool { No, Yes };
enum class Cancelable : bool { No, Yes };

// One event on its way through the dispatchers. The dispatcher fills target, currentTarget and
// eventPhase while it delivers the event.
class Event : public lang::Object {
    LANG_CLASS(Event)
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

    explicit Event(std::string type = "", Bubbles bubbles = Bubbles::No, Cancelable cancelable = Cancelable::No);
    ~Event() override;

    std::string type;
    bool bubbles = false;
    bool cancelable = false;
    lang::Ref<EventDispatcher> target;
    lang::Ref<EventDispatcher> currentTarget;
    EventPhase eventPhase = EventPhase::AT_TARGET;

    std::string toString() const override;
};

} // namespace platform::events
