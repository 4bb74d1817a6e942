/*
 * Checks the game's components as plain data holders: creation from a registered name, constructor
 * defaults and arguments, ownership of points, kept references, and the two reset methods. The
 * first test works through the class descriptions, while the others mostly use the C++ types
 * directly. No device or engine is set up, since the components are made and read without being
 * run by a system.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <functional>
#include "ecs/core/Entity.h"
#include "ecs/fsm/EntityStateMachine.h"
#include "game/components/CountdownGameStartState.h"
#include "game/components/Display.h"
#include "game/components/Game.h"
#include "game/components/Killer.h"
#include "game/components/Motion.h"
#include "game/components/MotionControls.h"
#include "game/components/PlayingGameState.h"
#include "game/components/Position.h"
#include "game/components/Score.h"
#include "game/components/Scroll.h"
#include "lang/Class.h"

namespace components = com::dravik::zantrovel::components;
using lang::Dynamic;

namespace {

lang::Ref<ecs::fsm::EntityStateMachine> machine() {
    return lang::make<ecs::fsm::EntityStateMachine>(lang::make<ecs::core::Entity>().get());
}

} // namespace

// Every component can be made from its registered name alone, with its constructor defaults, and
// its fields answer by name.
TEST(Components, MadeFromTheirClassNameWithDefaultsReadableByName) {
    struct Row {
        const char* name;
        const char* field;
        Dynamic value;
    };
    // One telling default is checked for a class with fields, and a null field marks a class
    // without one to check. Some defaults are not zero: noClip and animation start true, and
    // obstacleSpawnTime starts at 999.
    const Row rows[] = {
        {"Background", nullptr, {}},
        {"Blood", nullptr, {}},
        {"Enemy", nullptr, {}},
        {"Hit", nullptr, {}},
        {"Obstacle", nullptr, {}},
        {"SplashScreen", nullptr, {}},
        {"Position", "rotation", Dynamic(0.0)},
        {"Motion", "noClip", Dynamic(true)},
        {"MotionControls", "decelerationRate", Dynamic(0.0)},
        {"Tracking", "isTracking", Dynamic(false)},
        {"Scroll", "isMoving", Dynamic(false)},
        {"ScrollFactor", "y", Dynamic(0.0)},
        {"Collision", "radius", Dynamic(0.0)},
        {"Display", "depth", Dynamic(0)},
        {"Animation", "animation", Dynamic(true)},
        {"Killer", "animationType", Dynamic("stand")},
        {"Score", "score", Dynamic(0)},
        {"Game", "score", Dynamic(0)},
        {"PlayingGameState", "obstacleSpawnTime", Dynamic(999.0)},
        {"CountdownGameStartState", "timeRemaining", Dynamic(4)},
        {"PreGameState", "view", Dynamic()},
        {"PostGameState", "view", Dynamic()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string dotted = std::string("com.dravik.zantrovel.components.") + row.name;
        const lang::Class* cls = lang::Class::resolve(dotted);
        ASSERT_NE(cls, nullptr);
        auto instance = cls->createInstance();
        // Compares addresses: the instance must report the very class description that made it,
        // not one with the same name.
        EXPECT_EQ(&instance->getClass(), cls);
        if (row.field) {
            EXPECT_EQ(cls->getField(*instance, row.field), row.value);
        }
    }
}

TEST(Components, MotionDefaultsAndArguments) {
    components::Motion still;
    EXPECT_EQ(still.velocity.x, 0);
    EXPECT_EQ(still.velocity.y, 0);
    EXPECT_EQ(still.zoomVelocity, 0);
    EXPECT_EQ(still.angularVelocity, 0);
    EXPECT_EQ(still.damping, 0);
    EXPECT_TRUE(still.noClip);

    // The fifth argument is damping and the sixth noClip, which overrides the default of true.
    components::Motion braked(0, 0, 0, 0, 3, false);
    EXPECT_EQ(braked.damping, 3);
    EXPECT_FALSE(braked.noClip);
}

TEST(Components, PointsBelongToTheirOwnComponent) {
    using platform::geom::Point;
    // make builds a fresh component, and point returns a reference into it. The reference matters:
    // with a returned copy, the write in the loop would not reach the component.
    struct Row {
        const char* name;
        std::function<lang::Ref<lang::Object>()> make;
        std::function<Point&(lang::Object&)> point;
    };
    const Row rows[] = {
        {"Position.position", [] { return lang::make<components::Position>(3, 4, 0); },
         [](lang::Object& o) -> Point& { return static_cast<components::Position&>(o).position; }},
        {"Motion.velocity", [] { return lang::make<components::Motion>(3, 4); },
         [](lang::Object& o) -> Point& { return static_cast<components::Motion&>(o).velocity; }},
        {"MotionControls.maxVelocity", [] { return lang::make<components::MotionControls>(0, 0, 0, 0, 0, 0, 3, 4); },
         [](lang::Object& o) -> Point& { return static_cast<components::MotionControls&>(o).maxVelocity; }},
        {"Scroll.distance", [] { return lang::make<components::Scroll>(); },
         [](lang::Object& o) -> Point& { return static_cast<components::Scroll&>(o).distance; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto a = row.make();
        auto b = row.make();
        // Reads b before a is changed. For Position both start at x = 3; adding 10 makes a's x 13,
        // while b must stay at 3. If two components shared one point, b would read 13 too. Taking
        // the start value from b also covers Scroll, which is made without arguments.
        const double x = row.point(*b).x;
        row.point(*a).x += 10;
        EXPECT_EQ(row.point(*b).x, x);
        EXPECT_EQ(row.point(*a).x, x + 10);
    }
    components::Position position(3, 4, 0);
    EXPECT_EQ(position.position.x, 3);
    EXPECT_EQ(position.position.y, 4);
    EXPECT_EQ(position.rotation, 0);
}

TEST(Components, ReferencesAreKeptAsGiven) {
    auto view = lang::make<components::Score>(); // any object will do as a view
    // The depth is left out here, so the check below covers its default of 0 as well.
    components::Display display(view);
    EXPECT_EQ(display.displayObject, view);
    EXPECT_EQ(display.depth, 0);

    auto fsm = machine();
    components::Game game(fsm);
    EXPECT_EQ(game.states, fsm);
    EXPECT_EQ(game.score, 0);

    components::Killer killer(fsm, 32);
    EXPECT_EQ(killer.fsm, fsm);
    EXPECT_EQ(killer.hitKey, 32);
    EXPECT_FALSE(killer.hit);
    EXPECT_EQ(killer.animationDir, "left");
    EXPECT_EQ(killer.animationType, "stand");
}

TEST(Components, PlayingGameStateResetRestoresTheRoundAndKeepsTheView) {
    auto view = lang::make<com::dravik::zantrovel::graphics::PlayingGameView>();
    auto state = lang::make<components::PlayingGameState>(view);
    // The values of a new round, in one place for three checks. The view is compared with the
    // object passed in, so a reset that dropped or replaced it would fail.
    auto expectFresh = [&] {
        EXPECT_EQ(state->lives, 3);
        EXPECT_EQ(state->energy, 100);
        EXPECT_EQ(state->level, 0);
        EXPECT_EQ(state->points, 0);
        EXPECT_EQ(state->kills, 0);
        EXPECT_EQ(state->timing, 0.0);
        EXPECT_EQ(state->obstacleSpawnNext, 5);
        EXPECT_EQ(state->obstacleSpawnMin, 5);
        EXPECT_EQ(state->obstacleSpawnMax, 10);
        EXPECT_EQ(state->obstacleSpawnTime, 999.0);
        EXPECT_FALSE(state->isRunning);
        EXPECT_EQ(state->view, view);
    };
    // Run before a reset, this shows that the constructor sets the same values that reset must
    // restore.
    expectFresh();

    // Sets the eleven round fields to values that differ from the fresh ones, such as lives 0
    // against 3 and energy 7 against 100, so a field that reset forgets is noticed. A field added
    // to the state belongs in both lambdas. The view is left alone, as reset must keep it.
    auto spoil = [&] {
        state->lives = 0;
        state->energy = 7;
        state->level = 4;
        state->points = 9;
        state->kills = 41;
        state->timing = 2.5;
        state->obstacleSpawnNext = 1;
        state->obstacleSpawnMin = 2;
        state->obstacleSpawnMax = 3;
        state->obstacleSpawnTime = 0.5;
        state->isRunning = true;
    };
    spoil();
    state->reset();
    expectFresh();

    spoil();
    // The same reset through the class description, with no arguments; spoiling the state again
    // first keeps the earlier direct call from hiding a failure here.
    state->getClass().callMethod(state.get(), "reset", {});
    expectFresh();
}

TEST(Components, CountdownResetGoesBackToMaxTime) {
    components::CountdownGameStartState standard(nullptr);
    EXPECT_EQ(standard.maxTime, 4);
    EXPECT_EQ(standard.timeRemaining, 4);

    components::CountdownGameStartState longer(nullptr, 7);
    EXPECT_EQ(longer.maxTime, 7);
    EXPECT_EQ(longer.timeRemaining, 7);
    // Counting down to 2 and resetting must give 7, the maximum passed to this instance, and not
    // the default of 4.
    longer.timeRemaining = 2;
    longer.reset();
    EXPECT_EQ(longer.timeRemaining, 7);
}
