/*
 * Drives a KeyPoll by dispatching events at the display object it was built on, then compares
 * isDown, isUp and the size of its states buffer with what is expected. The table test covers the
 * bookkeeping of key codes. The remaining tests cover a poller on the stage, the removal of its
 * listeners, access through the class registry and input it refuses. The poller has to exist
 * before an event is dispatched, because it hears of keys through the listeners it puts on that
 * object.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>
#include "input/KeyPoll.h"
#include "lang/Class.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"

using net::oshvenn::input::KeyPoll;
using platform::events::Event;
using platform::events::KeyboardEvent;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

// The three arrow codes share byte 4 of the states buffer (37 / 8 = 4), so they show that
// neighbours do not disturb each other. 65 lies in byte 8, the first one past the initial eight
// bytes.
constexpr int kLeft = 37, kUp = 38, kRight = 39, kA = 65;

// The event bubbles, so one dispatched to a child can travel on to listeners on its ancestors,
// which the stage test relies on. Returning a Ref to the base Event lets the result share a
// conditional expression with a plain Event.
lang::Ref<Event> key(const char* type, int code) {
    return lang::make<KeyboardEvent>(type, platform::events::Bubbles::Yes, platform::events::Cancelable::No, 0, code);
}

// One event sent to the poller's display object: a key code for key events, unused otherwise.
struct Step {
    const char* type;
    int code = 0;
};
// isDown must give the value of down for this code, and isUp its opposite.
struct Expect {
    int code;
    bool down;
};

} // namespace

TEST(KeyPoll, KeyEventsSetAndClearOneBitEach) {
    struct Row {
        const char* what;
        std::vector<Step> steps;
        std::vector<Expect> expects;
        // Expected size of states once all steps and all polls of the row are done.
        size_t bytes;
    };
    // The sizes follow from one bit per code: 8 bytes hold codes 0 to 63, code 65 needs byte 8 and
    // so 9 bytes, and code 200 needs byte 25 and so 26 bytes. Negative codes have no byte, read as
    // up and leave the size alone.
    const Row rows[] = {
        {"fresh", {}, {{kLeft, false}, {0, false}, {63, false}}, 8},
        {"held", {{"keyDown", kLeft}}, {{kLeft, true}, {36, false}, {kUp, false}}, 8},
        {"released", {{"keyDown", kLeft}, {"keyUp", kLeft}}, {{kLeft, false}}, 8},
        {"repeated keyDown", {{"keyDown", kLeft}, {"keyDown", kLeft}}, {{kLeft, true}}, 8},
        {"one byte, two keys",
         {{"keyDown", kUp}, {"keyDown", kRight}, {"keyUp", kUp}},
         {{kUp, false}, {kRight, true}},
         8},
        {"up without down", {{"keyUp", kLeft}}, {{kLeft, false}}, 8},
        {"deactivate",
         {{"keyDown", kLeft}, {"keyDown", 0}, {"keyDown", 63}, {"deactivate"}},
         {{kLeft, false}, {0, false}, {63, false}},
         8},
        {"activate, then down again", {{"keyDown", kLeft}, {"activate"}, {"keyDown", kLeft}}, {{kLeft, true}}, 8},
        {"a larger code grows the buffer", {{"keyDown", kA}}, {{kA, true}, {64, false}, {66, false}}, 9},
        {"beyond byte 7 survives activation", {{"keyDown", kA}, {"deactivate"}, {"activate"}}, {{kA, true}}, 9},
        {"only keyUp clears it", {{"keyDown", kA}, {"keyUp", kA}}, {{kA, false}}, 9},
        {"keyUp grows too", {{"keyUp", 200}}, {{200, false}}, 26},
        {"polling never grows", {}, {{200, false}, {-1, false}, {INT32_MIN, false}}, 8},
        {"a negative code is ignored", {{"keyDown", -1}, {"keyDown", INT32_MIN}}, {{-1, false}, {INT32_MIN, false}}, 8},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A new target and poller for each row keep bits and buffer growth from carrying over.
        auto target = lang::make<platform::display::DisplayObjectContainer>();
        auto poll = lang::make<KeyPoll>(target);
        for (const Step& step : row.steps) {
            // As a std::string the type is compared by its text; comparing the const char pointers
            // would compare addresses.
            std::string type = step.type;
            // Key types must go out as KeyboardEvent, since the poller throws on a plain Event of
            // type keyDown. The other types are sent as plain events and their code is dropped.
            target->dispatchEvent(type == "keyDown" || type == "keyUp" ? key(step.type, step.code)
                                                                       : lang::make<Event>(type));
        }
        for (const Expect& expect : row.expects) {
            EXPECT_EQ(poll->isDown(expect.code), expect.down) << expect.code;
            EXPECT_EQ(poll->isUp(expect.code), !expect.down) << expect.code;
        }
        // Checked after the polls, so that a query for code 200 that enlarged the buffer would
        // show up here.
        EXPECT_EQ(poll->states.size(), row.bytes);
    }
}

TEST(KeyPoll, OnTheStageSeesKeysSentToTheFocusBeforeLaterListeners) {
    auto stage = lang::make<platform::display::Stage>(800, 600);
    auto focus = lang::make<platform::display::DisplayObjectContainer>();
    stage->addChild(focus);
    stage->focus = focus;
    auto poll = lang::make<KeyPoll>(stage);
    std::vector<bool> seenByLater;
    // Added after the poller has registered its own listener, so it records what a handler that
    // runs later on the same stage gets from isDown.
    stage->addEventListener("keyDown", platform::events::Listener::fromCallable(
                                           [&](Event&) { seenByLater.push_back(poll->isDown(kLeft)); }));
    stage->dispatchToFocus(key("keyDown", kLeft));
    EXPECT_TRUE(poll->isDown(kLeft));
    // Comparing the whole vector also proves that the later listener ran exactly once.
    EXPECT_EQ(seenByLater, std::vector<bool>{true});
    stage->removeChild(focus);
}

TEST(KeyPoll, GoingAwayLeavesNoListenerBehind) {
    auto target = lang::make<platform::display::DisplayObjectContainer>();
    {
        // The only reference to the poller ends with this block, so its destructor must take the
        // four listeners off the target, which lives on.
        auto poll = lang::make<KeyPoll>(target);
        for (const char* type : {"keyDown", "keyUp", "activate", "deactivate"}) {
            EXPECT_TRUE(target->hasEventListener(type)) << type;
        }
    }
    for (const char* type : {"keyDown", "keyUp", "activate", "deactivate"}) {
        EXPECT_FALSE(target->hasEventListener(type)) << type;
    }
    // With a listener left behind, this dispatch would call into the destroyed poller.
    target->dispatchEvent(key("keyDown", kLeft));
}

TEST(KeyPoll, ReachableByName) {
    auto target = lang::make<platform::display::DisplayObjectContainer>();
    auto poll = lang::make<KeyPoll>(target);
    const lang::Class* cls = lang::Class::resolve("net.oshvenn.input.KeyPoll");
    // The name must lead to the very class object the instance reports, so addresses are compared.
    // Going on with a null class would crash, hence ASSERT.
    ASSERT_EQ(cls, &poll->getClass());
    const lang::Dynamic down[] = {lang::Dynamic(key("keyDown", kLeft))};
    cls->callMethod(poll.get(), "keyDownListener", down);
    const lang::Dynamic left[] = {lang::Dynamic(kLeft)};
    EXPECT_EQ(cls->callMethod(poll.get(), "isDown", left), lang::Dynamic(true));
    EXPECT_EQ(cls->callMethod(poll.get(), "isUp", left), lang::Dynamic(false));
    const lang::Dynamic deactivate[] = {lang::Dynamic(lang::make<Event>("deactivate"))};
    cls->callMethod(poll.get(), "deactivateListener", deactivate);
    EXPECT_TRUE(poll->isUp(kLeft));
    EXPECT_EQ(cls->getField(*poll, "dispObj"), lang::Dynamic(target));
}

TEST(KeyPoll, RejectsWhatItCannotRead) {
    auto target = lang::make<platform::display::DisplayObjectContainer>();
    auto poll = lang::make<KeyPoll>(target);
    // The type text selects the key listener, but the object is no KeyboardEvent. The failed cast
    // has to travel out through dispatchEvent to the caller.
    EXPECT_THAT([&] { target->dispatchEvent(lang::make<Event>("keyDown")); },
                ThrowsMessage<lang::Error>(StrEq("Invalid Cast")));
    EXPECT_THAT([] { lang::make<KeyPoll>(nullptr); },
                ThrowsMessage<lang::Error>(StrEq("KeyPoll needs a display object to listen to, not null")));
}
