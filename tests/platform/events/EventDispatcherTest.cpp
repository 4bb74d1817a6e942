/*
 * Checks how listeners are registered, ordered, matched and removed, and how an event travels
 * through a dispatcher or a display tree. In most tests the listeners append a name to a shared
 * log, and the whole log is compared, so a missing, extra or misplaced call fails. The other tests
 * count calls and look at reference counts, because a dispatch must neither free a dispatcher too
 * early nor take ownership of one that no Ref owns.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/KeyboardEvent.h"

using platform::events::Event;
using platform::events::EventDispatcher;
using platform::events::EventPhase;
using platform::events::Listener;

namespace {

using Log = std::vector<std::string>;

// The log is captured by reference and must outlive the calls of the listener; the name is copied,
// so a temporary string will do.
Listener logging(Log& log, std::string name) {
    return Listener::fromCallable([&log, name](Event&) { log.push_back(name); });
}

// A listener object, to check that a fresh binding of the same method is the same listener.
struct Counter : lang::Object {
    int calls = 0;
    void onEvent(Event&) { ++calls; }
    void other(Event&) {}
};

void send(EventDispatcher& target, const char* type = "ping") {
    target.dispatchEvent(lang::make<Event>(type));
}

} // namespace

TEST(EventDispatcher, CallsByPriorityThenInOrderOfAddition) {
    auto dispatcher = lang::make<EventDispatcher>();
    Log log;
    dispatcher->addEventListener("ping", logging(log, "a0"));
    dispatcher->addEventListener("ping", logging(log, "b5"), false, 5);
    dispatcher->addEventListener("ping", logging(log, "c0"));
    dispatcher->addEventListener("ping", logging(log, "d-1"), false, -1);
    dispatcher->addEventListener("ping", logging(log, "e5"), false, 5);
    dispatcher->addEventListener("pong", logging(log, "other type"));
    send(*dispatcher);
    // Priority 5 comes first with b5 before e5 as they were added, then the two of default
    // priority, a0 and c0, then -1. The "pong" listener adds nothing.
    EXPECT_EQ(log, (Log{"b5", "e5", "a0", "c0", "d-1"}));
}

TEST(EventDispatcher, AFreshBindingOfTheSameMethodIsTheSameListener) {
    auto dispatcher = lang::make<EventDispatcher>();
    auto counter = lang::make<Counter>();
    dispatcher->addEventListener("ping", Listener::bind<&Counter::onEvent>(counter.get()));
    dispatcher->addEventListener("ping", Listener::bind<&Counter::onEvent>(counter.get())); // not twice
    send(*dispatcher);
    EXPECT_EQ(counter->calls, 1);

    // Neither another method, nor the other phase, nor another type is that listener.
    dispatcher->removeEventListener("ping", Listener::bind<&Counter::other>(counter.get()));
    // The third argument selects the capture phase, so this asks for a capture listener and leaves
    // the ordinary one registered.
    dispatcher->removeEventListener("ping", Listener::bind<&Counter::onEvent>(counter.get()), true);
    dispatcher->removeEventListener("pong", Listener::bind<&Counter::onEvent>(counter.get()));
    EXPECT_TRUE(dispatcher->hasEventListener("ping"));

    dispatcher->removeEventListener("ping", Listener::bind<&Counter::onEvent>(counter.get()));
    EXPECT_FALSE(dispatcher->hasEventListener("ping"));
    send(*dispatcher);
    EXPECT_EQ(counter->calls, 1);
    // The one reference left is the local variable `counter`.
    EXPECT_EQ(counter->refCount(), 1) << "the removed listener still holds the object";
}

TEST(EventDispatcher, ChangesDuringADispatchTakeEffectAsTheyHappen) {
    auto dispatcher = lang::make<EventDispatcher>();
    Log log;
    Listener late = logging(log, "late");
    // Kept in a variable because the callback has to remove the very listener that is registered
    // below.
    Listener victim = logging(log, "victim");
    dispatcher->addEventListener("ping", Listener::fromCallable([&](Event&) {
                                     log.push_back("first");
                                     dispatcher->removeEventListener("ping", victim);
                                     dispatcher->addEventListener("ping", late);
                                 }));
    dispatcher->addEventListener("ping", victim);
    send(*dispatcher);
    EXPECT_EQ(log, (Log{"first"})) << "a removed listener is not called, an added one waits";
    // Without clearing, the second log would begin with the "first" of the earlier dispatch. In
    // the second round the callback removes and adds again, though victim is already gone and late
    // is already registered; late still shows up once.
    log.clear();
    send(*dispatcher);
    EXPECT_EQ(log, (Log{"first", "late"}));
}

TEST(EventDispatcher, AListenerMayRemoveItselfAndDropTheDispatcher) {
    auto dispatcher = lang::make<EventDispatcher>();
    // The callback clears `dispatcher` and still has to compare its address afterwards, so the
    // test works through a plain pointer that holds no reference.
    auto* raw = dispatcher.get();
    int calls = 0;
    // Declared before it is assigned so that the lambda can capture it by reference and hand it to
    // removeEventListener.
    Listener self;
    self = Listener::fromCallable([&](Event& event) {
        ++calls;
        raw->removeEventListener("ping", self);
        dispatcher = nullptr; // the dispatch keeps the dispatcher alive until it returns
        EXPECT_EQ(event.currentTarget.get(), raw);
    });
    raw->addEventListener("ping", self);
    auto event = lang::make<Event>("ping");
    // The call goes through a temporary Ref that lasts to the end of the statement. The pointer
    // `raw` is not used after this line, since the dispatcher may be gone by then.
    lang::Ref<EventDispatcher>(raw)->dispatchEvent(event);
    EXPECT_EQ(calls, 1);
    self = nullptr;
}

TEST(EventDispatcher, OneThatLivesByValueDispatchesWithoutFreeingItself) {
    EventDispatcher local; // no Ref owns it, so neither the dispatch nor the event may hold it
    int calls = 0;
    local.addEventListener("ping", Listener::fromCallable([&](Event& event) {
                               ++calls;
                               EXPECT_EQ(event.target, nullptr);
                               EXPECT_EQ(event.currentTarget, nullptr);
                           }));
    auto event = lang::make<Event>("ping");
    local.dispatchEvent(event);
    // The same event object is sent again, so the state left by its first dispatch must not hinder
    // the second.
    local.dispatchEvent(event);
    EXPECT_EQ(calls, 2);
    // A Ref taken and dropped during the dispatch would bring the count from 0 to 1 and back to 0,
    // which would free an object that lives on the stack.
    EXPECT_EQ(local.refCount(), 0);
}

TEST(EventDispatcher, ADisplayPathThatLivesByValueIsWalkedWithoutFreeingIt) {
    platform::display::Sprite parent; // by value, like a member of its owner
    auto child = lang::make<platform::display::Sprite>();
    parent.addChild(child);
    Log log;
    parent.addEventListener("ping", logging(log, "capture"), true);
    parent.addEventListener("ping", logging(log, "bubble"));
    child->addEventListener("ping", logging(log, "child"));
    // Dispatched on the child, the bubbling event meets the parent's capture listener on the way
    // down, then the child, then the parent's other listener on the way up. That gives the first
    // three entries.
    child->dispatchEvent(lang::make<Event>("ping", platform::events::Bubbles::Yes));
    // Here the parent is itself the target: its capture listener stays silent and its ordinary one
    // runs, which adds the second "bubble".
    parent.dispatchEvent(lang::make<Event>("ping"));
    EXPECT_EQ(log, (Log{"capture", "child", "bubble", "bubble"}));
    EXPECT_EQ(parent.refCount(), 0);
}

TEST(EventDispatcher, KeyboardEventsPassCaptureTargetAndBubblePhases) {
    using platform::display::Sprite;
    auto stage = lang::make<platform::display::Stage>(100, 100);
    auto container = lang::make<Sprite>();
    auto child = lang::make<Sprite>();
    stage->addChild(container);
    container->addChild(child);
    Log log;
    // Builds listeners that log who was called, in which phase and with which key code. `who` is
    // kept as a bare pointer, so it has to be a string literal or something else that outlives the
    // listener.
    auto note = [&log](const char* who) {
        return Listener::fromCallable([&log, who](Event& event) {
            const char* phase = event.eventPhase == EventPhase::CAPTURING_PHASE ? "capture"
                                : event.eventPhase == EventPhase::AT_TARGET     ? "target"
                                                                                : "bubble";
            // A plain Event makes the cast yield null, and the entry then ends in 0.
            auto* key = dynamic_cast<platform::events::KeyboardEvent*>(&event);
            log.push_back(std::string(who) + " " + phase + " " + std::to_string(key ? key->keyCode : 0));
        });
    };
    stage->addEventListener("keyDown", note("stage"));
    stage->addEventListener("keyDown", note("stage"), true);
    container->addEventListener("keyDown", note("container"));
    container->addEventListener("keyDown", note("container"), true);
    child->addEventListener("keyDown", note("child"));
    child->addEventListener("keyDown", note("child"), true); // not called: capture stops above the target

    stage->focus = child;
    // The final argument, 37, is the key code that every entry of the expected log repeats.
    stage->dispatchToFocus(lang::make<platform::events::KeyboardEvent>("keyDown", platform::events::Bubbles::Yes,
                                                                       platform::events::Cancelable::No, 0, 37));
    EXPECT_EQ(log, (Log{"stage capture 37", "container capture 37", "child target 37", "container bubble 37",
                        "stage bubble 37"}));

    log.clear();
    container->removeChild(child); // a focus off the stage hands the keys to the stage
    stage->dispatchToFocus(lang::make<platform::events::KeyboardEvent>("keyDown", platform::events::Bubbles::Yes,
                                                                       platform::events::Cancelable::No, 0, 13));
    // The stage is now the target, so its capture listener is not called and no "stage capture 13"
    // appears.
    EXPECT_EQ(log, (Log{"stage target 13"}));

    log.clear();
    // An event that does not bubble still goes down through the capture listeners; only the way
    // back up is left out. It is a plain Event, so the key code is logged as 0.
    container->dispatchEvent(lang::make<Event>("keyDown")); // does not bubble
    EXPECT_EQ(log, (Log{"stage capture 0", "container target 0"}));
}
