// platform/events/EventDispatcher.cpp
#include "platform/events/EventDispatcher.h"

#include <algorithm>

namespace platform::events {

// Keeps one list of listeners per event type and calls the matching ones when an event is
// dispatched. A dispatch holds a reference to the list it walks, and adding or removing copies a
// list that has a second holder instead of changing it in place. Old and new lists share their
// entries, so the removed flag set by a removal also reaches dispatches still walking the old
// list.
EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() = default;

EventDispatcher::TypeListeners* EventDispatcher::find(const std::string& type) {
    for (auto& list : m_listeners) {
        if (list.type == type) {
            return &list;
        }
    }
    return nullptr;
}

const EventDispatcher::TypeListeners* EventDispatcher::find(const std::string& type) const {
    // The non-const overload only searches, so the cast lets both share one loop without changing
    // anything.
    return const_cast<EventDispatcher*>(this)->find(type);
}

void EventDispatcher::addEventListener(const std::string& type, const Listener& listener, bool useCapture, int priority,
                                       bool useWeakReference) {
    (void)useWeakReference;
    TypeListeners* list = find(type);
    if (!list) {
        m_listeners.push_back({type, std::make_shared<Entries>()});
        list = &m_listeners.back();
    }
    for (const auto& entry : *list->entries) {
        // Priority is not compared: adding the same listener again with another priority keeps the
        // first one.
        if (entry->useCapture == useCapture && entry->listener == listener) {
            return;
        }
    }
    // A dispatch may be looping over this vector, and an insert could reallocate it under that
    // loop.
    if (list->entries.use_count() > 1) {
        list->entries = std::make_shared<Entries>(*list->entries);
    }
    Entries& entries = *list->entries;
    // Stops at the first lower priority, so equals keep their order: adding 5 to 10, 5, 0 gives
    // 10, 5, 5, 0 with the new one third.
    auto after = std::find_if(entries.begin(), entries.end(),
                              [&](const std::shared_ptr<Entry>& entry) { return entry->priority < priority; });
    entries.insert(after, std::make_shared<Entry>(Entry{listener, priority, useCapture, false}));
    listenersChanged(type);
}

void EventDispatcher::removeEventListener(const std::string& type, const Listener& listener, bool useCapture) {
    TypeListeners* list = find(type);
    if (!list) {
        return;
    }
    auto& entries = *list->entries;
    auto found = std::find_if(entries.begin(), entries.end(), [&](const std::shared_ptr<Entry>& entry) {
        return entry->useCapture == useCapture && entry->listener == listener;
    });
    if (found == entries.end()) {
        return;
    }
    // A dispatch under way may still hold the entry: the flag keeps it from being called.
    (*found)->removed = true;
    if (list->entries.use_count() > 1) {
        auto copy = std::make_shared<Entries>();
        copy->reserve(entries.size() - 1);
        for (const auto& entry : entries) {
            if (entry != *found) {
                copy->push_back(entry);
            }
        }
        list->entries = std::move(copy);
    } else {
        entries.erase(found);
    }
    if (list->entries->empty()) {
        // An empty list is dropped with its type; list points into m_listeners and must not be
        // used after this.
        m_listeners.erase(m_listeners.begin() + (list - m_listeners.data()));
    }
    listenersChanged(type);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    const TypeListeners* list = find(type);
    return list && !list->entries->empty();
}

void EventDispatcher::dispatchEvent(const lang::Ref<Event>& event) {
    // Set before the listeners run, so that they can read it.
    event->target = lang::keepAlive(this);
    invokeListeners(*event, EventPhase::AT_TARGET);
}

void EventDispatcher::invokeListeners(Event& event, EventPhase phase) {
    const TypeListeners* list = find(event.type);
    if (!list) {
        return;
    }
    auto self = lang::keepAlive(this); // a listener may drop the last reference to us
    // This second reference makes changes from listeners go to a copy. The list pointer itself may
    // dangle once a listener adds a new type.
    std::shared_ptr<Entries> entries = list->entries;
    // Target and bubbling phases both call the listeners registered without useCapture.
    const bool capture = phase == EventPhase::CAPTURING_PHASE;
    for (const auto& entry : *entries) {
        if (entry->removed || entry->useCapture != capture) {
            continue;
        }
        // Set anew for each call, since a listener may dispatch the same event elsewhere and
        // overwrite both fields.
        event.currentTarget = self;
        event.eventPhase = phase;
        entry->listener(event);
    }
}

} // namespace platform::events

LANG_REGISTER(platform::events::EventDispatcher, "platform.events.EventDispatcher", lang::Object,
              [](auto& c) { c.constructor(); })
