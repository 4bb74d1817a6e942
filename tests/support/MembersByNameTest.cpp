/*
 * Drives three classes purely through member names: each test hands walk a list of steps, and a
 * step gives a name, a kind of access, its arguments and, for some calls, the expected result. The
 * steps share one object or list, so their order matters: a later step often sees the state that
 * an earlier one left. What a step cannot express, such as how often a callback ran or what was
 * printed, is checked after the walk. Helpers build the list and function arguments as Dynamic
 * values.
 */
#include <gtest/gtest.h>
#include <vector>
#include "ByNameWalk.h"
#include "input/KeyPoll.h"
#include "lang/Array.h"
#include "lang/StringMap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/events/KeyboardEvent.h"
#include "support/SpriteAnimation.h"
#include "support/Util.h"

using bynamewalk::Access;
using bynamewalk::walk;
using lang::Dynamic;

// Every field and operation of the support library's classes, as their descriptions list them,
// is reachable by its name.

namespace {

Dynamic list(std::vector<Dynamic> items) {
    return lang::make<lang::Array>(std::move(items));
}

// The returned function ignores its arguments and gives the same result on each call, so a test
// can pass it as a predicate or as a callback whose result is irrelevant.
Dynamic function(Dynamic result = Dynamic()) {
    return lang::DynamicFunction::fromCallable([result](lang::DynamicArgs) { return result; });
}

} // namespace

// The key-down step comes first so that isDown(32) is true, and isUp(32) is still false after the
// write to states that follows. Later a list holding 1 is written to states, and isDown(0) then
// reads true: key 0 is the lowest bit of the first element.
TEST(MembersByName, KeyPoll) {
    auto target = lang::make<platform::display::DisplayObjectContainer>();
    auto poll = lang::make<net::oshvenn::input::KeyPoll>(target);
    // The last argument, 32, is the key code that the isDown and isUp steps ask for; the 0 before
    // it is the character code.
    auto space = lang::make<platform::events::KeyboardEvent>("keyDown", platform::events::Bubbles::Yes,
                                                             platform::events::Cancelable::No, 0, 32);
    walk(*poll, {
                    {"keyDownListener", Access::Call, {Dynamic(space)}},
                    {"isDown", Access::Call, {Dynamic(32)}, Dynamic(true)},
                    {"states", Access::Write},
                    {"isUp", Access::Call, {Dynamic(32)}, Dynamic(false)},
                    {"keyUpListener", Access::Call, {Dynamic(space)}},
                    {"activateListener", Access::Call, {Dynamic(lang::make<platform::events::Event>("activate"))}},
                    {"deactivateListener", Access::Call, {Dynamic(lang::make<platform::events::Event>("deactivate"))}},
                    {"states", Access::Write, {list({Dynamic(1)})}},
                    {"isDown", Access::Call, {Dynamic(0)}, Dynamic(true)},
                    {"dispObj", Access::Read},
                });
}

// The end callback is written after play, because play clears both callbacks. The default
// animation is set only after the two updates; set earlier, it would take over when "walk" ended.
TEST(MembersByName, SpriteAnimation) {
    auto view = lang::make<com::dravik::SpriteAnimation>(nullptr, 16, 16);
    int ends = 0;
    Dynamic onEnd = lang::DynamicFunction::fromCallable([&ends](lang::DynamicArgs) {
        ++ends;
        return Dynamic();
    });
    // "walk" is added without a rate and runs at 16 frames per second, so an update of 1.0 is more
    // than one frame's time. Each update still moves a single step: the first shows the second
    // frame, the second ends the animation and calls onEnd.
    walk(*view, {
                    {"addAnimation", Access::Call, {Dynamic("walk"), list({Dynamic(0), Dynamic(1)})}},
                    {"addAnimation", Access::Call, {Dynamic("jump"), list({Dynamic(2)}), Dynamic(8), Dynamic(true)}},
                    {"spriteSheet", Access::Write},
                    {"play", Access::Call, {Dynamic("walk")}},
                    {"activeId", Access::Write},
                    {"activeAnimation", Access::Write},
                    {"activeFps", Access::Write},
                    {"activeLoop", Access::Write},
                    {"onEndAnimation", Access::Write, {onEnd}},
                    {"onLoopAnimation", Access::Write, {function()}},
                    {"update", Access::Call, {Dynamic(1.0)}},
                    {"update", Access::Call, {Dynamic(1.0)}},
                    {"bmd", Access::Write},
                    {"bmp", Access::Write},
                    {"maskShape", Access::Write},
                    {"spriteWidth", Access::Write},
                    {"spriteHeight", Access::Write},
                    {"spriteScale", Access::Write},
                    {"currentColumn", Access::Write},
                    {"currentRow", Access::Write},
                    {"currentFrame", Access::Write},
                    {"isPlaying", Access::Write},
                    {"timeSinceLastFrame", Access::Write},
                    {"activeTimePerFrame", Access::Write},
                    {"defaultAnimation", Access::Write, {Dynamic("jump")}},
                    {"setLoop", Access::Call, {Dynamic(true)}},
                    {"setSpeed", Access::Call, {Dynamic(12)}},
                    {"continueAnimation", Access::Call},
                    {"next", Access::Call},
                    {"stop", Access::Call},
                });
    // "walk" (two frames, once) was run to its end.
    EXPECT_EQ(ends, 1);
    // Both entries must still be there although the walk also wrote the spriteSheet member.
    ASSERT_EQ(view->spriteSheet.size(), 2u);
    // 16 and false are what addAnimation fills in when called with just an id and frames, as the
    // first step does.
    EXPECT_EQ(view->spriteSheet[0].fps, 16);
    EXPECT_FALSE(view->spriteSheet[0].loop);
    EXPECT_EQ(view->spriteSheet[1].fps, 8);
    EXPECT_EQ(*view->spriteSheet[1].frames, std::vector<int32_t>{2});
}

// The arguments are chosen so that random functions have one possible result: rnd from 2 to 2
// gives 2, and a one-element list can yield only "only". The shuffle comes after the steps that
// search numbers, since it reorders that same list and find would no longer give index 1.
TEST(MembersByName, Util) {
    const lang::Class& util = com::dravik::Util::staticClass();
    Dynamic numbers = list({Dynamic(4), Dynamic(5), Dynamic(6)});
    // The caller's position is passed by name as a map with these four keys; they reappear in the
    // printed line as file, line, class and method.
    auto position = lang::make<lang::StringMap>();
    position->set("fileName", "Probe.hx");
    position->set("lineNumber", 3);
    position->set("className", "a.B");
    position->set("methodName", "m");
    testing::internal::CaptureStdout();
    walk(util, nullptr,
         {
             {"rnd", Access::Call, {Dynamic(2), Dynamic(2)}, Dynamic(2)},
             {"min", Access::Call, {Dynamic(2), Dynamic(3)}, Dynamic(2)},
             {"max", Access::Call, {Dynamic(2), Dynamic(3)}, Dynamic(3)},
             {"abs", Access::Call, {Dynamic(-2)}, Dynamic(2)},
             {"sign", Access::Call, {Dynamic(-2)}, Dynamic(-1)},
             {"fsign", Access::Call, {Dynamic(0.5)}, Dynamic(1)},
             {"diff", Access::Call, {Dynamic(2), Dynamic(7)}, Dynamic(5)},
             {"find", Access::Call, {numbers, Dynamic(5.0)}, Dynamic(1)},
             {"contains", Access::Call, {numbers, Dynamic(7)}, Dynamic(false)},
             {"indexFilter",
              Access::Call,
              {numbers, function(Dynamic(true))},
              list({Dynamic(0), Dynamic(1), Dynamic(2)})},
             {"split", Access::Call, {Dynamic("a,b"), Dynamic(",")}, list({Dynamic("a"), Dynamic("b")})},
             {"anyOneOf", Access::Call, {list({Dynamic("only")})}, Dynamic("only")},
             {"shuffle", Access::Call, {numbers}},
             {"assert", Access::Call, {Dynamic(false), Dynamic(position)}},
             {"dump", Access::Call, {Dynamic(3)}, Dynamic("3")},
             {"internalDump", Access::Call, {Dynamic("x"), Dynamic(), Dynamic(1)}, Dynamic("x")},
         });
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Probe.hx:3: Assert in a.B::m\n");
    // The shuffle worked on the list itself: with three elements, none kept its place.
    const auto& shuffled = numbers.as<lang::Array>()->items;
    // The list began as 4, 5, 6, so the element at i was 4 + i.
    for (size_t i = 0; i < shuffled.size(); ++i) {
        EXPECT_NE(shuffled[i], Dynamic(static_cast<int32_t>(4 + i)));
    }
}
