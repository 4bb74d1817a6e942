// platform/events/EventPhase.h
#pragma once

namespace platform::events {

// Where an event is on its way: from the stage down to the target's parent, at the target, or back up.
enum class EventPhase { CAPTURING_PHASE = 1, AT_TARGET = 2, BUBBLING_PHASE = 3 };

} // namespace platform::events
