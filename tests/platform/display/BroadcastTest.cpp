/*
 * Checks which listeners a stage broadcast reaches and in what order. Sprites log their names when
 * called, so each test changes the tree or the listeners, broadcasts, and compares the log. The
 * order follows when a listener began to count on this stage, which needs both a registered
 * listener and a place on the stage.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using platform::display::Sprite;
using platform::display::Stage;
using platform::events::Event;
using platform::events::Listener;

namespace {

using Log = std::vector<std::string>;

// The listeners keep a pointer to this fixture, so it must stay in place and outlive every
// broadcast to them.
struct Fixture {
    lang::Ref<Stage> stage = lang::make<Stage>(100, 100);
    Log log;

    // The sprite listens before it is on a stage, so it counts from the moment it or a parent is
    // added.
    lang::Ref<Sprite> listening(const std::string& name, const char* type = Event::ENTER_FRAME) {
        auto sprite = lang::make<Sprite>();
        sprite->name = name;
        sprite->addEventListener(type, Listener::fromCallable([this, name](Event& event) {
                                     EXPECT_TRUE(event.target);
                                     log.push_back(name);
                                 }));
        return sprite;
    }
    Log frame(const char* type = Event::ENTER_FRAME) {
        // Clearing first makes the returned copy hold the calls of this one broadcast.
        log.clear();
        stage->broadcast(type);
        return log;
    }
};

} // namespace

TEST(Broadcast, ReachesListenersOnTheStageOnly) {
    Fixture f;
    auto a = f.listening("a");
    auto b = f.listening("b");
    auto off = f.listening("off stage");
    auto holder = lang::make<Sprite>();
    f.stage->addChild(a);
    holder->addChild(b);
    f.stage->addChild(holder); // b joins with its parent
    EXPECT_EQ(f.frame(), (Log{"a", "b"}));

    // Taking the holder away silences b with it; adding it back puts b behind a again.
    f.stage->removeChild(holder);
    EXPECT_EQ(f.frame(), (Log{"a"}));
    f.stage->addChild(holder);
    EXPECT_EQ(f.frame(), (Log{"a", "b"}));

    a->removeEventListener(Event::ENTER_FRAME, Listener()); // not a listener of a: nothing changes
    EXPECT_EQ(f.frame(), (Log{"a", "b"}));
    EXPECT_EQ(f.frame(Event::ACTIVATE), Log{});
}

TEST(Broadcast, ObjectsLeavingDuringItAreNotCalledAndNewOnesWaitForTheNextFrame) {
    Fixture f;
    auto first = lang::make<Sprite>();
    auto leaver = f.listening("leaver");
    auto newcomer = f.listening("newcomer");
    auto lateListener = lang::make<Sprite>();
    f.stage->addChild(first);
    f.stage->addChild(leaver);
    f.stage->addChild(lateListener);
    // Held in a variable so that the callback below, which runs in both frames, adds the same
    // listener again; the second log still has it once.
    const Listener late = Listener::fromCallable([&](Event&) { f.log.push_back("late"); });
    first->addEventListener(Event::ENTER_FRAME, Listener::fromCallable([&](Event&) {
                                f.log.push_back("first");
                                f.stage->removeChild(leaver);
                                f.stage->addChild(newcomer);
                                lateListener->addEventListener(Event::ENTER_FRAME, late);
                            }));
    // leaver was already listening when it joined the stage, while first got its listener after
    // that, so leaver comes first.
    EXPECT_EQ(f.frame(), (Log{"leaver", "first"})) << "listeners are called in the order they started";
    // The callback repeats its changes here: leaver is already gone, and adding newcomer again
    // does not cost it its place before late.
    EXPECT_EQ(f.frame(), (Log{"first", "newcomer", "late"}));
}

TEST(Broadcast, ActivationReachesTheStageItself) {
    Fixture f;
    int activations = 0;
    f.stage->addEventListener(Event::ACTIVATE, Listener::fromCallable([&](Event&) { ++activations; }));
    f.stage->broadcast(Event::ACTIVATE);
    // A different type must not reach the listener, so the count stays at 1.
    f.stage->broadcast(Event::DEACTIVATE);
    EXPECT_EQ(activations, 1);
}

TEST(Broadcast, ManyListenersComingAndGoingKeepTheirOrder) {
    Fixture f;
    std::vector<lang::Ref<Sprite>> sprites;
    for (int i = 0; i < 10; ++i) {
        sprites.push_back(f.listening(std::to_string(i)));
        f.stage->addChild(sprites.back());
    }
    for (int i = 0; i < 10; i += 2) {
        f.stage->removeChild(sprites[i]); // enough gaps to compact the list
    }
    // A returning sprite goes to the end and does not get its old place back, hence 0 after 9.
    f.stage->addChild(sprites[0]);
    EXPECT_EQ(f.frame(), (Log{"1", "3", "5", "7", "9", "0"}));
}
