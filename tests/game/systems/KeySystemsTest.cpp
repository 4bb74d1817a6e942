/*
 * Runs whole frames of a game set up by World and checks what held keys do to the round flag and
 * to the player. A pressed key stays down until the test releases it, and after each frame the
 * tests read the state, nodes and components that the systems left. The Enter tests follow the
 * flag through the round rules to the start screen and the enemies. The control tests start from a
 * given velocity and facing and compare the outcome of the acceleration and braking steps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "World.h"
#include "game/components/SplashScreen.h"
#include "game/systems/GlobalKeysSystem.h"
#include "platform/ui/Keyboard.h"

namespace {

using namespace systemstest;
using platform::ui::Keyboard;
namespace components = com::dravik::zantrovel::components;

// The flag has to be up before the round rules run, or the start screen would only go one frame
// later.
TEST(GlobalKeysSystem, EnterOnTheStartScreenStartsTheRoundInTheSameFrame) {
    World world;
    world.buildGame();
    world.frame();
    world.press(Keyboard::ENTER);
    world.frame();
    EXPECT_TRUE(world.state().isRunning);
    EXPECT_EQ(world.count(components::SplashScreen::staticClass()), 0);
    EXPECT_FALSE(world.enemyNodes().empty());

    // Enter during the round starts nothing anew.
    const size_t enemies = world.enemyNodes().size();
    // Enter is still down, so the flag is raised while already set. An equal enemy count shows
    // that this sends no second wave.
    world.frame();
    EXPECT_EQ(world.enemyNodes().size(), enemies);
    EXPECT_EQ(world.rules->sp, nullptr);
}

// Held through the end of a round, Enter raises the flag again before the round rules see it: the
// round goes on at energy 0, and the start screen comes in the first frame after Enter is released.
TEST(GlobalKeysSystem, EnterHeldWhenTheRoundEndsKeepsItGoingUntilReleased) {
    World world;
    world.buildGame();
    world.frame();
    world.press(Keyboard::ENTER);
    world.frame();
    // With no energy left the round rules lower the flag in the next frame, while Enter is still
    // held.
    world.state().energy = 0;
    world.frame();
    EXPECT_FALSE(world.state().isRunning);

    // Counted after the round has ended, so an unchanged number in the loop shows that no reset
    // cleared the enemies.
    const size_t enemies = world.enemyNodes().size();
    for (int i = 0; i < 3; ++i) {
        world.frame();
        EXPECT_FALSE(world.state().isRunning); // lowered again at the end of every frame
        EXPECT_EQ(world.state().energy, 0);
        EXPECT_EQ(world.rules->sp, nullptr);
        EXPECT_EQ(world.enemyNodes().size(), enemies);
    }
    // With Enter up nothing raises the flag again, so the rules find it lowered and reset the
    // round.
    world.release(Keyboard::ENTER);
    world.frame();
    EXPECT_NE(world.rules->sp, nullptr);
    EXPECT_TRUE(world.enemyNodes().empty());
}

TEST(GlobalKeysSystem, WithoutAGameEntityNothingHappens) {
    World world;
    // The only system in this world, so the flag read at the end can only have been raised by it.
    world.add<com::dravik::zantrovel::systems::GlobalKeysSystem>(0, world.config, world.keyPoll);
    world.press(Keyboard::ENTER);
    world.frame();
    world.createGame();
    world.frame();
    EXPECT_TRUE(world.state().isRunning);
}

// One row: the player's velocity and facing before, the keys held for some frames of 1/60 s
// (acceleration 500, deceleration 1000, limit 300), and what the control system leaves.
TEST(KillerControlSystem, KeysAccelerateBrakeAndChooseTheAnimation) {
    constexpr double dt = 1.0 / 60;
    constexpr double step = 500.0 * dt;   // about 8.3
    constexpr double brake = 1000.0 * dt; // about 16.7
    struct Row {
        const char* name;
        double vx, vy;
        const char* dir;
        std::vector<int> keys;
        int frames;
        double wantVx, wantVy;
        const char* type;
        const char* wantDir;
        bool hit;
    };
    // Example for the limit: from -299 the first frame adds a step and gives about -307.3; the
    // second finds the speed past 300 and adds nothing. Example for the vertical stop: 10 is less
    // than one brake step of 16.7, so y goes to 0 and "stand" replaces the walk set by Right. A
    // frame later y is already at rest and "walk" stays.
    const Row rows[] = {
        {"at rest", 0, 0, "right", {}, 1, 0, 0, "stand", "right", false},
        {"Left from rest", 0, 0, "right", {Keyboard::LEFT}, 1, -step, 0, "walk", "left", false},
        {"Right from rest", 0, 0, "left", {Keyboard::RIGHT}, 1, step, 0, "walk", "right", false},
        {"Left beats Right", 0, 0, "right", {Keyboard::LEFT, Keyboard::RIGHT}, 1, -step, 0, "walk", "left", false},
        {"Up beats Down", 0, 0, "left", {Keyboard::UP, Keyboard::DOWN}, 1, 0, -step, "walk", "left", false},
        {"Down", 0, 0, "right", {Keyboard::DOWN}, 1, 0, step, "walk", "right", false},
        {"the limit gates, it does not cut",
         -299,
         0,
         "left",
         {Keyboard::LEFT},
         2,
         -299 - step,
         0,
         "walk",
         "left",
         false},
        {"at the limit", 300, -300, "right", {Keyboard::RIGHT, Keyboard::UP}, 1, 300, -300, "walk", "right", false},
        {"braking left", -300, 0, "left", {}, 1, -300 + brake, 0, "walk", "left", false},
        {"braking right turns to face right", 100, 0, "left", {}, 1, 100 - brake, 0, "walk", "right", false},
        {"within a step of 0 stops at 0", -10, 0, "left", {}, 1, 0, 0, "stand", "left", false},
        {"vertical braking", 0, -40, "left", {}, 1, 0, -40 + brake, "walk", "left", false},
        {"vertical stop overrides a held key", 0, 10, "left", {Keyboard::RIGHT}, 1, step, 0, "stand", "right", false},
        {"then the walk shows again", 0, 10, "left", {Keyboard::RIGHT}, 2, 2 * step, 0, "walk", "right", false},
        {"vertical moves keep the facing", 0, 0, "left", {Keyboard::UP}, 3, 0, -3 * step, "walk", "left", false},
        {"Space while walking right",
         100,
         0,
         "right",
         {Keyboard::RIGHT, Keyboard::SPACE},
         1,
         100 + step,
         0,
         "hit",
         "right",
         true},
        {"Space at rest", 0, 0, "left", {Keyboard::SPACE}, 2, 0, 0, "hit", "left", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        World world;
        world.buildGame();
        world.frame(); // the start screen, with the player
        auto* killer = world.killer();
        // Set only now because the player does not exist before the first frame.
        killer->motion->velocity = {row.vx, row.vy};
        killer->killer->animationDir = row.dir;
        for (int key : row.keys) {
            world.press(key);
        }
        world.frames(row.frames, dt);
        EXPECT_DOUBLE_EQ(killer->motion->velocity.x, row.wantVx);
        EXPECT_DOUBLE_EQ(killer->motion->velocity.y, row.wantVy);
        EXPECT_EQ(killer->killer->animationType, row.type);
        EXPECT_EQ(killer->killer->animationDir, row.wantDir);
        EXPECT_EQ(killer->killer->hit, row.hit);
    }
}

TEST(KillerControlSystem, HoldingLeftThenLettingGoRunsUpToTheLimitAndBrakesToExactlyZero) {
    constexpr double dt = 1.0 / 60;
    World world;
    world.buildGame();
    world.frame();
    auto* killer = world.killer();
    const auto& v = killer->motion->velocity;

    world.press(Keyboard::LEFT);
    // 36 steps of about 8.3 make 300, so 60 frames go well past the limit. Rounding may leave the
    // 36th step just short of it and let one more through, hence a range instead of an exact
    // value.
    world.frames(60, dt);
    EXPECT_LE(v.x, -300.0);
    EXPECT_GT(v.x, -300.0 - 500.0 * dt); // at most one step beyond
    const double top = v.x;
    world.frame(dt);
    EXPECT_EQ(v.x, top);

    world.release(Keyboard::LEFT);
    int frames = 0;
    // The cap of 40 frames turns braking that never reaches 0 into a failure instead of an endless
    // loop.
    while (v.x != 0 && frames < 40) {
        const double before = v.x;
        world.frame(dt);
        ++frames;
        EXPECT_GT(v.x, before);
        EXPECT_LE(v.x, 0.0); // never past 0
        EXPECT_EQ(killer->killer->animationDir, "left");
        // The frame that brings the speed to 0 already shows "stand", not the one after it.
        EXPECT_EQ(killer->killer->animationType, v.x == 0 ? "stand" : "walk");
    }
    EXPECT_EQ(v.x, 0.0);
    // At most 308.3 / 16.7 = 18.5 steps, so the 19th frame is the last that can be needed.
    EXPECT_LE(frames, 19); // about 16.7 a frame from a little past 300
    world.frame(dt);
    EXPECT_EQ(v.x, 0.0);
    EXPECT_EQ(killer->killer->animationType, "stand");
}

} // namespace
