#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "World.h"
#include "game/components/Blood.h"
#include "game/components/Position.h"
#include "game/systems/CollisionSystem.h"
#include "platform/ui/Keyboard.h"

namespace {

using namespace systemstest;
namespace components = com::dravik::zantrovel::components;
namespace systems = com::dravik::zantrovel::systems;

// The collision system alone, with the game entity that counts the kills.
struct Arena {
    Arena() {
        system = world.add<systems::CollisionSystem>(2, world.creator);
        world.createGame();
    }
    std::vector<const components::Position*> bloodPositions() const {
        std::vector<const components::Position*> found;
        for (auto* e = world.engine->entityList.head.get(); e; e = e->next.get()) {
            if (e->has(components::Blood::staticClass())) {
                found.push_back(e->get<components::Position>().get());
            }
        }
        return found;
    }
    World world;
    lang::Ref<systems::CollisionSystem> system;
};

// A hit of radius 16 and an enemy whose circle of radius 24 lies 10 pixels below its position:
// they touch when the hit lies within 40 pixels of that centre, 40 included.
TEST(CollisionSystem, AHitKillsTheEnemiesItsCircleTouches) {
    struct Row {
        double dx, dy; // of the hit from the enemy circle's centre
        bool kills;
    };
    const Row rows[] = {
        {0, 40, true},  {24, 32, true},         {-24, -32, true},      {40, 0, true},
        {0, 39, true},  {0, 0, true},           {0, 40.000001, false}, {28.3, 28.3, false},
        {-40, 0, true}, {0, -40.000001, false}, {41, 1, false},        {std::nan(""), 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "(" << row.dx << ", " << row.dy << ")");
        Arena arena;
        World& world = arena.world;
        auto enemy = world.creator->createEnemy(300, 200, 0, 15);
        world.creator->createHit(16, 300 + row.dx, 210 + row.dy);
        const size_t sounds = world.playing();
        world.frame();

        EXPECT_EQ(world.enemyNodes().size(), row.kills ? 0u : 1u);
        EXPECT_EQ(world.state().kills, row.kills ? 1 : 0);
        EXPECT_EQ(world.playing(), sounds + (row.kills ? 1 : 0));
        const auto bloods = arena.bloodPositions();
        ASSERT_EQ(bloods.size(), row.kills ? 1u : 0u);
        if (row.kills) {
            EXPECT_EQ(bloods[0]->position.x, 300); // where the enemy stood, 10 pixels lower
            EXPECT_EQ(bloods[0]->position.y, 210);
            EXPECT_NE(arena.system->hitChannel, nullptr);
        }
    }
}

TEST(CollisionSystem, OneHitKillsEveryEnemyItTouchesAndEachKillPlaysItsOwnSound) {
    Arena arena;
    World& world = arena.world;
    world.creator->createEnemy(100, 100, 0, 15);
    world.creator->createEnemy(120, 90, 0, 15);
    world.creator->createEnemy(80, 120, 0, 15);
    auto far = world.creator->createEnemy(400, 100, 0, 15);
    world.creator->createHit(16, 100, 110);
    // A second hit on the same enemies finds them gone.
    world.creator->createHit(16, 101, 110);
    const size_t sounds = world.playing();
    world.frame();

    EXPECT_EQ(world.state().kills, 3);
    EXPECT_EQ(world.playing(), sounds + 3);
    EXPECT_EQ(arena.bloodPositions().size(), 3u);
    ASSERT_EQ(world.enemyNodes().size(), 1u);
    EXPECT_EQ(world.enemyNodes()[0]->entity, far);
}

// Each kill draws its sound from the three; the headless clock tells them apart by their lengths.
TEST(CollisionSystem, EachOfTheThreeHitSoundsIsDrawnAboutEquallyOften) {
    Arena arena;
    World& world = arena.world;
    for (int i = 0; i < 90; ++i) {
        world.creator->createEnemy(100.0 + (i % 10) * 60, 100.0 + (i / 10) * 50, 0, 15);
        world.creator->createHit(16, 100.0 + (i % 10) * 60, 110.0 + (i / 10) * 50);
    }
    const size_t before = world.playing();
    world.frame();
    ASSERT_EQ(world.state().kills, 90);
    std::vector<size_t> left = {world.playing() - before};
    for (double seconds : {0.15, 0.1, 0.1}) { // past the end of hit1, then of hit3, then of splat
        world.advanceSound(seconds);
        left.push_back(world.playing() - before);
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(static_cast<double>(left[i] - left[i + 1]), 30.0, 15.0);
    }
    EXPECT_EQ(left[3], 0u);
}

// The level follows the kill count only when a frame's kills land it on a multiple of 10.
TEST(CollisionSystem, TheLevelRisesWhenTheKillCountLandsOnAMultipleOfTen) {
    struct Row {
        int kills, level, newKills;
        int wantKills, wantLevel;
    };
    const Row rows[] = {
        {8, 0, 2, 10, 1},  {9, 0, 2, 11, 0}, {19, 1, 1, 20, 2}, {18, 1, 2, 20, 2},
        {11, 0, 9, 20, 2}, {0, 0, 1, 1, 0},  {29, 2, 2, 31, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.kills << " + " << row.newKills);
        Arena arena;
        World& world = arena.world;
        world.state().kills = row.kills;
        world.state().level = row.level;
        for (int i = 0; i < row.newKills; ++i) {
            world.creator->createEnemy(100.0 + i * 100, 100, 0, 15);
            world.creator->createHit(16, 100.0 + i * 100, 110);
        }
        world.frame();
        EXPECT_EQ(world.state().kills, row.wantKills);
        EXPECT_EQ(world.state().level, row.wantLevel);
    }
}

TEST(CollisionSystem, WithoutHitsOrWithoutEnemiesNothingChanges) {
    Arena arena;
    World& world = arena.world;
    world.creator->createEnemy(100, 100, 0, 15);
    world.frame();
    EXPECT_EQ(world.enemyNodes().size(), 1u);

    Arena empty;
    empty.world.creator->createHit(16, 100, 110);
    const size_t sounds = empty.world.playing();
    empty.world.frame();
    EXPECT_EQ(empty.world.state().kills, 0);
    EXPECT_EQ(empty.world.playing(), sounds);
    EXPECT_TRUE(empty.bloodPositions().empty());
}

// Without a game entity there is no round to count for: the enemy still dies, nothing fails.
TEST(CollisionSystem, KillsWithoutAGameEntityAreNotCounted) {
    World world;
    world.add<systems::CollisionSystem>(2, world.creator);
    world.creator->createEnemy(100, 100, 0, 15);
    world.creator->createHit(16, 100, 110);
    world.frame();
    EXPECT_TRUE(world.enemyNodes().empty());
}

// In the whole game: a strike beside the player kills the enemy standing there.
TEST(CollisionSystem, TheFrameOfAStrikeKillsInTheGame) {
    World world;
    world.buildGame();
    world.frame();
    world.state().obstacleSpawnTime = 0;
    world.press(platform::ui::Keyboard::ENTER);
    world.frame();
    world.creator->createEnemy(368, 538, 0, 0); // its circle's centre on the left strike's spot
    world.press(platform::ui::Keyboard::SPACE);
    world.frame();
    EXPECT_TRUE(world.enemyNodes().empty());
    EXPECT_EQ(world.state().kills, 1);
    EXPECT_EQ(world.panelTexts().first, "0"); // the panel was written before the strike
    world.frame();
    EXPECT_EQ(world.panelTexts().first, "1");
}

} // namespace
