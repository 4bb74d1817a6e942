#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "World.h"
#include "ecs/signals/Signal1.h"
#include "game/components/MotionControls.h"
#include "game/nodes/ScoreNode.h"
#include "game/components/SplashScreen.h"
#include "platform/display/Sprite.h"
#include "platform/ui/Keyboard.h"
#include "support/SpriteAnimation.h"

namespace {

using namespace systemstest;
using platform::ui::Keyboard;
using ::testing::AllOf;
using ::testing::Ge;
using ::testing::Le;
namespace components = com::dravik::zantrovel::components;
namespace nodes = com::dravik::zantrovel::nodes;

// The first frame: the start screen shows and the player stands at (400, 536).
void toStartScreen(World& world) {
    world.buildGame();
    world.frame();
}

// A running round whose first wave has not come, so that a test places its own enemies.
void toQuietRound(World& world) {
    toStartScreen(world);
    world.state().obstacleSpawnTime = 0;
    world.press(Keyboard::ENTER);
    world.frame();
    world.release(Keyboard::ENTER);
}

// Every enemy as the factory made it, noted when its node joins the list.
class SpawnLog {
public:
    struct Spawn {
        double x, y, vx, vy;
        bool tracking;
        int frame;
    };

    explicit SpawnLog(World& world)
        : m_list(world.engine->getNodeList(nodes::EnemyCollisionNode::staticClass())) {
        m_listener = Listener::fromCallable([this](ecs::core::Node* node) {
            auto& enemy = static_cast<nodes::EnemyCollisionNode&>(*node);
            spawns.push_back({enemy.position->position.x, enemy.position->position.y, enemy.motion->velocity.x,
                              enemy.motion->velocity.y, enemy.tracking->isTracking, frame});
        });
        m_list->nodeAdded.add(m_listener);
    }
    ~SpawnLog() { m_list->nodeAdded.remove(m_listener); }

    std::vector<Spawn> spawns;
    int frame = 0; // the tests count their frames here

private:
    using Listener = ecs::signals::Signal1<ecs::core::Node*>::Listener;
    lang::Ref<ecs::core::NodeList> m_list;
    Listener m_listener;
};

TEST(PlayingGameStateSystem, FirstFrameShowsTheStartScreenCreatesThePlayerAndLeavesThePanel) {
    World world;
    world.buildGame();
    world.panel().updateScore("-");
    world.panel().updateEnergy("-");
    world.frame();

    EXPECT_EQ(world.count(components::SplashScreen::staticClass()), 1);
    EXPECT_NE(world.rules->sp, nullptr);
    const nodes::KillerNode* killer = world.killer();
    ASSERT_NE(killer, nullptr);
    EXPECT_EQ(killer->position->position.x, 400);
    EXPECT_EQ(killer->position->position.y, 536);
    EXPECT_EQ(killer->motion->damping, 0);
    auto controls = killer->entity->get<components::MotionControls>();
    EXPECT_EQ(controls->accelerationRate, 500);
    EXPECT_EQ(controls->decelerationRate, 1000);
    EXPECT_EQ(world.state().lives, 2);
    EXPECT_TRUE(world.enemyNodes().empty());
    EXPECT_EQ(world.panelTexts(), std::make_pair(std::string("-"), std::string("-")));
}

TEST(PlayingGameStateSystem, StartScreenOnlyWatchesForTheRoundFlag) {
    World world;
    toStartScreen(world);
    auto splash = world.rules->sp;
    world.press(Keyboard::SPACE);
    world.frames(12, 1.0); // past two wave intervals

    EXPECT_TRUE(world.enemyNodes().empty());
    EXPECT_TRUE(world.hitNodes().empty());
    EXPECT_EQ(world.state().obstacleSpawnTime, 999.0); // the wave clock stands still
    EXPECT_EQ(world.state().lives, 2);                 // one player, made once
    EXPECT_EQ(world.rules->sp, splash);
    EXPECT_EQ(world.count(components::SplashScreen::staticClass()), 1);
}

TEST(PlayingGameStateSystem, FirstRunningFrameRemovesTheStartScreenSendsAWaveAndWritesThePanel) {
    struct Row {
        int level;
        int slowest, fastest;
    };
    const Row rows[] = {{0, 10, 20}, {3, 40, 80}};
    for (const Row& row : rows) {
        for (uint64_t seedValue = 1; seedValue <= 12; ++seedValue) {
            SCOPED_TRACE(testing::Message() << "level " << row.level << ", seed value " << seedValue);
            World world(seedValue);
            toStartScreen(world);
            world.state().level = row.level;
            SpawnLog log(world);
            world.press(Keyboard::ENTER);
            world.frame();

            EXPECT_EQ(world.rules->sp, nullptr);
            EXPECT_EQ(world.count(components::SplashScreen::staticClass()), 0);
            EXPECT_THAT(static_cast<int>(log.spawns.size()), AllOf(Ge(5), Le(10)));
            EXPECT_EQ(world.enemyNodes().size(), log.spawns.size());
            for (const auto& spawn : log.spawns) {
                EXPECT_EQ(spawn.y, -100.0);
                EXPECT_THAT(spawn.vy, AllOf(Ge(row.slowest), Le(row.fastest)));
                EXPECT_EQ(spawn.vy, std::floor(spawn.vy));
                if (spawn.tracking) {
                    EXPECT_THAT(spawn.x, AllOf(Ge(32), Le(768)));
                    EXPECT_EQ(spawn.vx, 536.0 * spawn.vy / 400.0); // speed 15 gives 20.1
                } else {
                    EXPECT_THAT(spawn.x, AllOf(Ge(0), Le(800)));
                    EXPECT_EQ(spawn.vx, 0.0);
                }
            }
            EXPECT_EQ(world.panelTexts(), std::make_pair(std::string("0"), std::string("100")));
        }
    }
}

// Both kinds come in a wave: about 5 of every 11 enemies track the player.
TEST(PlayingGameStateSystem, WavesMixWalkingAndTrackingEnemies) {
    World world;
    toStartScreen(world);
    SpawnLog log(world);
    world.press(Keyboard::ENTER);
    world.frames(60, 1.0);
    int tracking = 0;
    for (const auto& spawn : log.spawns) {
        tracking += spawn.tracking ? 1 : 0;
    }
    ASSERT_GT(log.spawns.size(), 50u);
    EXPECT_NEAR(static_cast<double>(tracking) / log.spawns.size(), 5.0 / 11.0, 0.15);
}

// A tracking enemy is steered in the frame that creates it, and a positive x velocity is capped.
TEST(PlayingGameStateSystem, TrackingEnemiesAreSteeredAndCappedInTheirFirstFrame) {
    for (int level : {0, 5}) {
        SCOPED_TRACE(level);
        World world(7);
        toStartScreen(world);
        world.state().level = level;
        SpawnLog log(world);
        world.press(Keyboard::ENTER);
        world.frame();

        const auto enemies = world.enemyNodes();
        ASSERT_EQ(enemies.size(), log.spawns.size());
        int capped = 0;
        for (size_t i = 0; i < enemies.size(); ++i) {
            const auto& spawn = log.spawns[i];
            if (!spawn.tracking) {
                continue;
            }
            const double s = spawn.x <= 400 ? 1.0 : -1.0;
            double expected = spawn.vx + s * 50.0 * (400.0 / 536.0) * kFrame;
            if (expected > 100.0) {
                expected = 100.0;
                ++capped;
            }
            EXPECT_DOUBLE_EQ(enemies[i]->motion->velocity.x, expected);
        }
        if (level == 5) {
            EXPECT_GT(capped, 0); // speeds of 60 to 120 aim at up to 160.8
        }
    }
}

// Steering with the player at (400, 536), response 50 and a frame of 0.1 s: above the player an
// enemy turns towards its x; level with it or below, the x velocity shrinks by 5 and may cross 0.
// Only a positive velocity is capped.
TEST(PlayingGameStateSystem, TrackingSteersTowardsThePlayerAndCapsOnlyPositiveVelocities) {
    const double pull = 50.0 * (400.0 / 536.0) * 0.1;
    struct Row {
        const char* name;
        double x, y, vx;
        bool tracking;
        double wantVx;
    };
    const Row rows[] = {
        {"above, to the left", 300, 100, 0, true, pull},
        {"above, straight up", 400, 100, 0, true, pull},
        {"above, to the right", 500, 100, 0, true, -pull},
        {"above, capped", 300, 100, 99, true, 100},
        {"above, negative and unbounded", 500, 100, -400, true, -400 - pull},
        {"level, slows", 300, 536, 20, true, 15},
        {"below, slows from the left", 300, 550, -20, true, -15},
        {"below, crosses 0", 300, 550, 3, true, -2},
        {"below, 0 stays 0", 300, 550, 0, true, 0},
        {"below, negative and unbounded", 300, 550, -300, true, -295},
        {"below, slowed then capped", 300, 550, 130, true, 100},
        {"walking enemies are not steered", 300, 100, 20, false, 20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        World world;
        toQuietRound(world);
        ASSERT_EQ(world.killer()->position->position.x, 400);
        ASSERT_EQ(world.killer()->position->position.y, 536);
        auto enemy = world.creator->createEnemy(row.x, row.y, row.vx, 0, row.tracking);
        world.frame(0.1);
        EXPECT_DOUBLE_EQ(enemy->get<components::Motion>()->velocity.x, row.wantVx);
    }
}

TEST(PlayingGameStateSystem, AWaveFallsDueEveryFiveSecondsOfRunningTime) {
    struct Row {
        double frameTime;
        std::vector<int> waveFrames;
    };
    const Row rows[] = {
        {1.0, {1, 6, 11}},
        {2.0, {1, 4, 7, 10}}, // 6 seconds on the clock: the sixth is dropped
        {2.5, {1, 3, 5, 7, 9, 11}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.frameTime);
        World world;
        toStartScreen(world);
        SpawnLog log(world);
        world.press(Keyboard::ENTER);
        for (log.frame = 1; log.frame <= 11; ++log.frame) {
            world.frame(row.frameTime);
        }
        std::vector<int> waves;
        for (const auto& spawn : log.spawns) {
            if (waves.empty() || waves.back() != spawn.frame) {
                waves.push_back(spawn.frame);
            }
        }
        EXPECT_EQ(waves, row.waveFrames);
    }
}

// The charge of a frame is the number of enemies standing after it, if at least one arrived in it.
TEST(PlayingGameStateSystem, ArrivalsCostTheEnemiesStandingOncePerFrame) {
    struct Row {
        int standing, arriving, energy;
        int energyAfter;
        bool running;
    };
    const Row rows[] = {
        {3, 1, 100, 96, true}, {3, 2, 100, 95, true}, {3, 0, 100, 100, true}, {0, 1, 100, 99, true},
        {3, 2, 6, 1, true},    {3, 2, 5, 0, false},   {3, 2, 3, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.standing << " standing, " << row.arriving << " arriving, energy "
                                        << row.energy);
        World world;
        toQuietRound(world);
        world.state().energy = row.energy;
        double x = 20;
        for (int i = 0; i < row.standing; ++i, x += 60) {
            world.creator->createEnemy(x, 560, 0, 0);
        }
        for (int i = 0; i < row.arriving; ++i, x += 60) {
            world.creator->createEnemy(x, 590, 0, 15); // past 600 - 32: stops whatever the margin
        }
        const int countBefore = world.rules->enemyCount;
        world.frame();
        EXPECT_EQ(world.state().energy, row.energyAfter);
        EXPECT_EQ(world.state().isRunning, row.running);
        EXPECT_EQ(world.rules->enemyCount, countBefore + row.arriving);
        EXPECT_EQ(world.rules->lastEnemyCount, world.rules->enemyCount);
        for (const auto* enemy : world.enemyNodes()) {
            EXPECT_EQ(enemy->motion->velocity.y, 0.0);
        }
        if (row.running) {
            world.frame(); // standing enemies alone cost nothing
            EXPECT_EQ(world.state().energy, row.energyAfter);
        }
    }
}

// The margin is drawn anew for every descending enemy in every frame, from 32 to 64.
TEST(PlayingGameStateSystem, EnemiesStopWithinAMarginDrawnPerEnemyPerFrame) {
    World world;
    toQuietRound(world);
    world.state().energy = 100000;
    auto never = world.creator->createEnemy(400, 535.9, 0, 15); // above 600 - 64
    auto always = world.creator->createEnemy(300, 568, 30, 15); // at 600 - 32
    std::vector<lang::Ref<ecs::core::Entity>> between;
    for (int i = 0; i < 20; ++i) {
        between.push_back(world.creator->createEnemy(20.0 + i * 30, 550, 0, 15));
    }
    auto velocity = [](const lang::Ref<ecs::core::Entity>& enemy) {
        return enemy->get<components::Motion>()->velocity;
    };

    world.frame(0.0); // frame time 0: nobody moves, only the margins change
    EXPECT_EQ(velocity(always).y, 0.0);
    EXPECT_EQ(velocity(always).x, 30.0); // stopping leaves the x velocity alone
    int walking = 0;
    for (const auto& enemy : between) {
        walking += velocity(enemy).y > 0 ? 1 : 0;
    }
    EXPECT_GT(walking, 0); // a margin below 50 leaves an enemy at 550 walking

    world.frames(100, 0.0);
    EXPECT_EQ(velocity(never).y, 15.0);
    for (const auto& enemy : between) {
        EXPECT_EQ(velocity(enemy).y, 0.0);
    }
}

TEST(PlayingGameStateSystem, TheEndedRoundGivesWayToTheStartScreenInTheNextFrame) {
    World world;
    toQuietRound(world);
    auto player = world.killer()->entity;
    world.state().kills = 7;
    world.state().energy = 3;
    for (int i = 0; i < 3; ++i) {
        world.creator->createEnemy(100.0 + i * 60, 560, 0, 0);
    }
    world.creator->createEnemy(500, 590, 0, 15);
    world.creator->createEnemy(600, 590, 0, 15);
    world.press(Keyboard::SPACE); // a hit in the last running frame
    world.frame();
    world.release(Keyboard::SPACE);
    ASSERT_FALSE(world.state().isRunning);
    EXPECT_EQ(world.panelTexts(), std::make_pair(std::string("7"), std::string("0")));

    world.frame();
    EXPECT_TRUE(world.enemyNodes().empty());
    EXPECT_EQ(world.hitNodes().size(), 1u); // a reset leaves hits to the next running frame
    EXPECT_EQ(world.count(components::SplashScreen::staticClass()), 1);
    EXPECT_EQ(world.killer()->entity, player);
    EXPECT_EQ(world.state().lives, 3); // the player outlives the round and costs no life
    EXPECT_EQ(world.state().kills, 0);
    EXPECT_EQ(world.state().obstacleSpawnTime, 999.0);
    EXPECT_EQ(world.killer()->killer->animationType, "stand");
    EXPECT_EQ(world.panelTexts(), std::make_pair(std::string("7"), std::string("0")));

    world.press(Keyboard::ENTER);
    world.frame();
    EXPECT_TRUE(world.hitNodes().empty());
    EXPECT_EQ(world.panelTexts(), std::make_pair(std::string("0"), std::string("100")));
}

// Called by name between frames, where a destroyed node loses its links at once, the reset still
// clears every enemy, not only the first.
TEST(PlayingGameStateSystem, ResetStateByNameBetweenFramesClearsEveryEnemy) {
    World world;
    toQuietRound(world);
    for (int i = 0; i < 4; ++i) {
        world.creator->createEnemy(100.0 + i * 100, 100, 0, 15);
    }
    world.state().kills = 5;
    world.killer()->killer->animationType = "walk";
    lang::Ref<components::PlayingGameState> state(&world.state());
    world.rules->getClass().callMethod(world.rules.get(), "resetState", std::vector<lang::Dynamic>{state});
    EXPECT_TRUE(world.enemyNodes().empty());
    EXPECT_EQ(world.state().kills, 0);
    EXPECT_FALSE(world.state().isRunning);
    EXPECT_EQ(world.rules->sp, nullptr);
    EXPECT_EQ(world.killer()->killer->animationType, "stand");
}

TEST(PlayingGameStateSystem, TheCuePlaysWhenTheFirstRoundStartsOnly) {
    World world;
    toStartScreen(world);
    EXPECT_EQ(world.playing(), 1u); // the music
    EXPECT_EQ(world.rules->vorskChannel, nullptr);

    world.press(Keyboard::ENTER);
    world.frame();
    world.release(Keyboard::ENTER);
    auto cue = world.rules->vorskChannel;
    ASSERT_NE(cue, nullptr);
    EXPECT_EQ(world.playing(), 2u);

    world.state().energy = 0;
    world.frames(2); // the round ends, the start screen returns
    ASSERT_NE(world.rules->sp, nullptr);
    world.press(Keyboard::ENTER);
    world.frame();
    EXPECT_EQ(world.rules->sp, nullptr);
    EXPECT_EQ(world.rules->vorskChannel, cue);
    EXPECT_EQ(world.playing(), 2u);
}

// The music starts with loop count -1, which plays once; every restart asks for 9999 more loops.
TEST(PlayingGameStateSystem, MusicRestartsWithNineThousandNineHundredNinetyNineLoopsWhenItCompletes) {
    World world;
    world.buildGame();
    auto first = world.rules->musicChannel;
    ASSERT_NE(first, nullptr);

    world.advanceSound(kMusicSeconds * 1.5);
    auto second = world.rules->musicChannel;
    EXPECT_NE(second, first);
    EXPECT_EQ(world.playing(), 1u);

    world.advanceSound(kMusicSeconds * 9999.5); // 1 + 9999 playbacks take 10000 of them

    EXPECT_EQ(world.rules->musicChannel, second);
    world.advanceSound(kMusicSeconds * 1.0);
    EXPECT_NE(world.rules->musicChannel, second);
    EXPECT_EQ(world.playing(), 1u);

    // By name, as a listener of one event.
    auto third = world.rules->musicChannel;
    world.rules->getClass().callMethod(world.rules.get(), "loopReset", std::vector<lang::Dynamic>{lang::Dynamic()});
    EXPECT_NE(world.rules->musicChannel, third);
    EXPECT_EQ(world.playing(), 1u);
}

// The channel's listener does not own the system: a channel that outlives it calls nothing.
TEST(PlayingGameStateSystem, AMusicChannelThatOutlivesTheSystemNoLongerCallsIt) {
    lang::Ref<platform::media::SoundChannel> channel;
    {
        World world;
        world.buildGame();
        channel = world.rules->musicChannel;
    }
    channel->dispatchEvent(lang::make<platform::events::Event>(platform::events::Event::SOUND_COMPLETE));
}

// Sound assets that cannot be found cost the sound, not the game: no music, no cue, no hit sound.
TEST(PlayingGameStateSystem, WithoutItsSoundAssetsTheGameRunsSilent) {
    World world(1, Sounds::Missing);
    world.buildGame();
    EXPECT_EQ(world.rules->music, nullptr);
    EXPECT_EQ(world.rules->musicChannel, nullptr);
    world.frame();
    world.state().obstacleSpawnTime = 0;
    world.press(Keyboard::ENTER);
    world.frame();
    EXPECT_TRUE(world.state().isRunning);
    EXPECT_EQ(world.rules->vorskChannel, nullptr);

    world.creator->createEnemy(368, 538, 0, 0); // on the spot of the player's left strike
    world.press(Keyboard::SPACE);
    world.frame();
    EXPECT_EQ(world.state().kills, 1);
    EXPECT_EQ(world.collisions->hitChannel, nullptr);
    EXPECT_EQ(world.playing(), 0u);
}

TEST(PlayingGameStateSystem, HoldingTheHitKeyPlacesOneHitPerRunningFrameOnTheFacingSide) {
    struct Row {
        const char* dir;
        double dx, dy;
    };
    const Row rows[] = {
        {"left", -32, 12}, {"right", 32, 12}, {"forward", 0, -32}, {"back", 0, 32}, {"up", 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dir);
        World world;
        toQuietRound(world);
        world.killer()->killer->animationDir = row.dir; // standing still keeps it
        world.press(Keyboard::SPACE);
        lang::Ref<ecs::core::Entity> previous;
        for (int i = 0; i < 3; ++i) {
            world.frame();
            const auto hits = world.hitNodes();
            ASSERT_EQ(hits.size(), 1u);
            EXPECT_EQ(hits[0]->position->position.x, 400 + row.dx);
            EXPECT_EQ(hits[0]->position->position.y, 536 + row.dy);
            EXPECT_EQ(hits[0]->collision->radius, 16);
            EXPECT_NE(hits[0]->entity, previous); // last frame's hit is gone
            previous = hits[0]->entity;
        }
        world.release(Keyboard::SPACE);
        world.frame();
        EXPECT_TRUE(world.hitNodes().empty());
    }
}

TEST(PlayingGameStateSystem, ThePlayersAnimationIsPlayedOnlyWhenItsIdChanges) {
    World world;
    toQuietRound(world);
    auto& view = static_cast<com::dravik::SpriteAnimation&>(*world.killer()->display->displayObject);
    EXPECT_EQ(view.activeId, "stand_left");

    world.press(Keyboard::RIGHT);
    world.frames(15); // two steps of a walk of 10 frames per second
    EXPECT_EQ(view.activeId, "walk_right");
    EXPECT_EQ(view.currentFrame, 2); // running on, not restarted every frame

    world.press(Keyboard::SPACE);
    world.frame();
    EXPECT_EQ(view.activeId, "hit_right");
}

// Views that lack members reached by name: a missing play or panel text fails, a missing
// activeId counts as a different animation.
class PlayOnlyView : public platform::display::Sprite {
    LANG_CLASS(PlayOnlyView)
    void play(std::string id) { plays.push_back(std::move(id)); }
    void update(double) {}
    std::vector<std::string> plays;
};

class MuteView : public platform::display::Sprite {
    LANG_CLASS(MuteView)
};

TEST(PlayingGameStateSystem, ByNameMembersOfTheViews) {
    {
        World world;
        toQuietRound(world);
        auto view = lang::make<PlayOnlyView>();
        world.killer()->display->displayObject = view;
        world.frames(3);
        EXPECT_EQ(view->plays, std::vector<std::string>(3, "stand_left"));
    }
    {
        World world;
        toQuietRound(world);
        world.killer()->display->displayObject = lang::make<MuteView>();
        EXPECT_THAT([&] { world.frame(); },
                    testing::ThrowsMessage<lang::Error>(testing::StrEq("Null Function Pointer")));
    }
    {
        World world;
        toQuietRound(world);
        auto list = world.engine->getNodeList(nodes::ScoreNode::staticClass());
        static_cast<nodes::ScoreNode&>(*list->head).display->displayObject = lang::make<MuteView>();
        EXPECT_THAT([&] { world.frame(); },
                    testing::ThrowsMessage<lang::Error>(testing::StrEq("Null Function Pointer")));
    }
}

// The aimed x velocity divides by the player's x and the steering by its y: on the left or top
// edge those terms count as 0, and every enemy keeps a finite velocity and place.
TEST(PlayingGameStateSystem, APlayerOnTheLeftOrTopEdgeLeavesEveryEnemyFinite) {
    struct Row {
        double x, y, frameTime;
    };
    const Row rows[] = {
        {0, 536, kFrame}, {400, 0, kFrame}, {0, 0, kFrame}, {400, 0, 0.0}, {0, 0, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "(" << row.x << ", " << row.y << ") frame time " << row.frameTime);
        World world(3);
        toQuietRound(world);
        world.killer()->position->position = {row.x, row.y};
        world.state().obstacleSpawnTime = 999.0;
        SpawnLog log(world);
        world.frames(30, row.frameTime);

        ASSERT_GE(log.spawns.size(), 5u);
        int tracking = 0;
        for (const auto* enemy : world.enemyNodes()) {
            const auto& p = enemy->position->position;
            const auto& v = enemy->motion->velocity;
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(v.x) && std::isfinite(v.y));
            if (enemy->tracking->isTracking) {
                ++tracking;
                EXPECT_EQ(v.x, 0.0); // neither aimed nor steered while the player stays on the edge
            }
        }
        EXPECT_GT(tracking, 0);
        EXPECT_EQ(world.killer()->position->position.x, row.x);
        EXPECT_EQ(world.killer()->position->position.y, row.y);
    }
}

} // namespace

LANG_REGISTER(PlayOnlyView, "systemstest.PlayOnlyView", platform::display::Sprite, [](auto& c) {
    c.template method<&PlayOnlyView::play>("play").template method<&PlayOnlyView::update>("update");
})
LANG_REGISTER(MuteView, "systemstest.MuteView", platform::display::Sprite)
