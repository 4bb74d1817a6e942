// platform/events/EventDispatcher.h
#pragma once

#include <memory>
#include <string>
#include <vector>
#include "lang/Function.h"
#include "lang/Object.h"
#include "lang/Ref.h"
#include "lang/Registration.h"
#include "platform/events/Event.h"

namespace platform::events {

// A listener takes the event by reference; listeners of a derived event cast it
// (static_cast<KeyboardEvent&>(event)). Bind methods with Listener::bind<&T::onX>(this), so that a
// later removeEventListener with a fresh binding finds them.
using Listener = lang::Function<void(Event&)>;

// Keeps listeners per event type and phase and calls them by priority, then in order of addition.
// Listeners added during a dispatch are called from the next dispatch on; listeners removed during
// a dispatch are not called again, not even in that dispatch. A dispatcher that no Ref owns (a
// member, a local) cannot be held by its events: their target and currentTarget stay null.
class EventDispatcher : public lang::Object {
    LANG_CLASS(EventDispatcher)
    EventDispatcher();
    ~EventDispatcher() override;

    // A listener already registered for this type and phase is not added twice.
    // useWeakReference is accepted and ignored: every listener holds what it binds.
    void addEventListener(const std::string& type, const Listener& listener, bool useCapture = false, int priority = 0,
                          bool useWeakReference = false);
    void removeEventListener(const std::string& type, const Listener& listener, bool useCapture = false);
    bool hasEventListener(const std::string& type) const;
    // Sends the event to this object (and, for display objects, along its path on the display list).
    virtual void dispatchEvent(const lang::Ref<Event>& event);

protected:
    // Calls this object's listeners of the event's type for one phase (capture listeners or the others).
    void invokeListeners(Event& event, EventPhase phase);
    // Tells a subclass that the listeners of a type were added or removed.
    virtual void listenersChanged(const std::string& type) { (void)type; }

private:
    struct Entry {
        Listener listener;
        int priority = 0;
        bool useCapture = false;
        bool removed = false;
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;
    struct TypeListeners {
        std::string type;
        // Shared with the dispatches under way, which walk the list as it was when they began.
        std::shared_ptr<Entries> entries;
    };

    TypeListeners* find(const std::string& type);
    const TypeListeners* find(const std::string& type) const;

    std::vector<TypeListeners> m_listeners;
};

} // namespace platform::events
