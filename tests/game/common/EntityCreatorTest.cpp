/*
 * Checks what EntityCreator builds: which components an entity gets, how the arguments end up in
 * their fields, and which state machines are attached. The fixture gives a test its own engine and
 * creator, so an entity made through creator can be looked up in engine. Tags come from a static
 * component pool that outlives a single test, which is why the fixture empties it first; the test
 * of destroyEntity relies on that to follow one tag from an enemy through the pool to the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <functional>
#include <set>
#include <string>
#include "ecs/core/Engine.h"
#include "ecs/core/Entity.h"
#include "ecs/fsm/EntityState.h"
#include "ecs/fsm/EntityStateMachine.h"
#include "ecs/fsm/IComponentProvider.h"
#include "ecs/tools/ComponentPool.h"
#include "game/TestDevice.h"
#include "game/common/EntityCreator.h"
#include "game/components/Collision.h"
#include "game/components/CountdownGameStartState.h"
#include "game/components/Display.h"
#include "game/components/Enemy.h"
#include "game/components/Game.h"
#include "game/components/Hit.h"
#include "game/components/Killer.h"
#include "game/components/Motion.h"
#include "game/components/MotionControls.h"
#include "game/components/Obstacle.h"
#include "game/components/PlayingGameState.h"
#include "game/components/Position.h"
#include "game/components/PostGameState.h"
#include "game/components/PreGameState.h"
#include "game/components/Score.h"
#include "game/components/Tracking.h"
#include "game/graphics/ScoreView.h"
#include "lang/Class.h"

namespace components = com::dravik::zantrovel::components;
namespace graphics = com::dravik::zantrovel::graphics;
using com::dravik::zantrovel::common::EntityCreator;
using ecs::core::Entity;
using lang::Ref;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

class Factory : public testing::Test {
protected:
    // The device must be there before the creator makes views, which load images. Emptying the
    // pool keeps tags returned by an earlier test from turning up here, where tests compare them
    // by identity.
    void SetUp() override {
        gametest::installDevice();
        ecs::tools::ComponentPool::empty();
    }

    // Walks the engine's linked entity list and compares addresses, so an equal-looking entity
    // does not count.
    bool inEngine(const Ref<Entity>& entity) const {
        for (Entity* e = engine->get_entities().head.get(); e; e = e->next.get()) {
            if (e == entity.get()) {
                return true;
            }
        }
        return false;
    }

    // Declared before creator, which is built from its raw pointer: members are made in this order
    // and destroyed in reverse, so the engine outlives the creator.
    Ref<ecs::core::Engine> engine = lang::make<ecs::core::Engine>();
    EntityCreator creator{engine.get()};
};

std::set<std::string> componentNames(const Entity& entity) {
    std::set<std::string> names;
    for (auto keys = entity.components.keys(); keys.hasNext();) {
        std::string name = keys.next()->name();
        // Keeps the part after the last dot, so com.dravik.zantrovel.components.Motion becomes
        // Motion. Without a dot, rfind gives npos, npos + 1 wraps to 0, and the whole name stays.
        names.insert(name.substr(name.rfind('.') + 1));
    }
    return names;
}

} // namespace

// Every entity joins the engine with exactly its components, its position and its view at its depth.
TEST_F(Factory, EntitiesJoinTheEngineWithExactlyTheirComponents) {
    struct Row {
        const char* what;
        std::function<Ref<Entity>(EntityCreator&)> create;
        std::set<std::string> components;
        double x, y;
        const char* view; // null: no Display
        int32_t depth;
    };
    // The x and y columns count just for entities with a Position, so the zeros for scroll and
    // game are fillers; scroll is made with 3 and 4 but has no Position to hold them. In the same
    // way depth is a filler where view is null. The depths run from the background at 0 through
    // blood at 1, killer and enemy at 2 and obstacles at 3 to the panels at 10.
    const Row rows[] = {
        {"score",
         [](auto& c) { return c.createScore(2.0, 2.0, 0); },
         {"Score", "Position", "Display"},
         2,
         2,
         "ScoreView",
         10},
        {"splash screen",
         [](auto& c) { return c.createSplashScreen(); },
         {"SplashScreen", "Position", "Display"},
         0,
         0,
         "PreGameView",
         10},
        {"blood",
         [](auto& c) { return c.createBlood(5, 6); },
         {"Blood", "Position", "Animation", "Display"},
         5,
         6,
         "BloodView",
         1},
        {"hit", [](auto& c) { return c.createHit(16, 5, 6); }, {"Hit", "Position", "Collision"}, 5, 6, nullptr, 0},
        {"killer",
         [](auto& c) { return c.createKiller(400, 536, 500, 1000, 0); },
         {"Killer", "Position", "Motion", "MotionControls", "Animation", "Display"},
         400,
         536,
         "KillerView",
         2},
        {"enemy",
         [](auto& c) { return c.createEnemy(30, -100, 0, 25); },
         {"Enemy", "Position", "Tracking", "Motion", "Animation", "Collision", "Display"},
         30,
         -100,
         "EnemyView",
         2},
        {"obstacle",
         [](auto& c) { return c.createObstacle(7, 8); },
         {"Obstacle", "Position", "ScrollFactor", "Display"},
         7,
         8,
         "ObstacleView",
         3},
        {"background",
         [](auto& c) { return c.createBackground(); },
         {"Background", "Position", "Display"},
         0,
         0,
         "BackgroundView",
         0},
        {"scroll", [](auto& c) { return c.createScroll(3, 4); }, {"Scroll", "Motion"}, 0, 0, nullptr, 0},
        {"game", [](auto& c) { return c.createGame("PLAYING"); }, {"Game", "PlayingGameState"}, 0, 0, nullptr, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto entity = row.create(creator);
        EXPECT_TRUE(inEngine(entity));
        // A prefix test: with a start of 0, rfind can match at index 0 alone, so the result is 0
        // or npos.
        EXPECT_EQ(entity->get_name().rfind("_entity", 0), 0u);
        EXPECT_EQ(componentNames(*entity), row.components);
        // Skipping an entity without a Position hides nothing, because the set comparison above
        // has already failed if one is missing.
        if (auto position = entity->get<components::Position>()) {
            EXPECT_EQ(position->position.x, row.x);
            EXPECT_EQ(position->position.y, row.y);
            EXPECT_EQ(position->rotation, 0);
        }
        if (row.view) {
            auto display = entity->get<components::Display>();
            ASSERT_NE(display, nullptr);
            ASSERT_NE(display->displayObject, nullptr);
            EXPECT_EQ(display->displayObject->getClass().name(),
                      std::string("com.dravik.zantrovel.graphics.") + row.view);
            EXPECT_EQ(display->depth, row.depth);
        }
    }
}

TEST_F(Factory, KillerIsSteeredByTheArrowKeysThroughItsOwnStateMachine) {
    // The first two arguments are the position. The others can be followed below: 500 becomes
    // accelerationRate, 1000 decelerationRate and 7 the damping of Motion.
    auto killer = creator.createKiller(400, 536, 500, 1000, 7);
    auto k = killer->get<components::Killer>();
    ASSERT_NE(k->fsm, nullptr);
    EXPECT_EQ(k->fsm->entity, killer.get());
    EXPECT_EQ(k->hitKey, 32);

    auto controls = killer->get<components::MotionControls>();
    EXPECT_EQ(controls->left, 37);
    EXPECT_EQ(controls->right, 39);
    EXPECT_EQ(controls->forward, 38);
    EXPECT_EQ(controls->back, 40);
    EXPECT_EQ(controls->accelerationRate, 500);
    EXPECT_EQ(controls->decelerationRate, 1000);
    EXPECT_EQ(controls->maxVelocity.x, 300);
    EXPECT_EQ(controls->maxVelocity.y, 300);

    auto motion = killer->get<components::Motion>();
    EXPECT_EQ(motion->velocity.x, 0);
    EXPECT_EQ(motion->velocity.y, 0);
    EXPECT_EQ(motion->damping, 7);
    EXPECT_FALSE(motion->noClip);

    // The state's components are the very ones on the entity.
    auto playing = k->fsm->states.at("playing");
    EXPECT_EQ(k->fsm->currentState, playing);
    // The provider in the playing state must return the same Motion object that the entity holds.
    // With a separate copy, changes made on the entity would be lost when the state supplies its
    // component again.
    EXPECT_EQ(playing->get(components::Motion::staticClass())->getComponent(), motion);
}

TEST_F(Factory, EnemiesWalkUnlessToldToTrack) {
    // After the position come the two velocity parts, so 0 and 25 give a velocity of (0, 25). The
    // optional fifth argument turns tracking on and is off when left out, but the Tracking
    // component is there in both cases.
    auto walker = creator.createEnemy(30, -100, 0, 25);
    auto tracking = walker->get<components::Tracking>();
    EXPECT_FALSE(tracking->isTracking);
    EXPECT_EQ(tracking->trackingResponse, 50.0);
    auto motion = walker->get<components::Motion>();
    EXPECT_EQ(motion->velocity.x, 0);
    EXPECT_EQ(motion->velocity.y, 25);
    EXPECT_TRUE(motion->noClip);
    auto collision = walker->get<components::Collision>();
    EXPECT_EQ(collision->offX, 0);
    EXPECT_EQ(collision->offY, 10);
    EXPECT_EQ(collision->radius, 24);

    auto tracker = creator.createEnemy(30, -100, 12.5, 25, true);
    EXPECT_TRUE(tracker->get<components::Tracking>()->isTracking);
    EXPECT_EQ(tracker->get<components::Motion>()->velocity.x, 12.5);
}

TEST_F(Factory, HitRadiusIsTheFirstArgument) {
    auto hit = creator.createHit(16, 5, 6);
    auto collision = hit->get<components::Collision>();
    EXPECT_EQ(collision->offX, 0);
    EXPECT_EQ(collision->offY, 0);
    EXPECT_EQ(collision->radius, 16);
}

TEST_F(Factory, ScorePanelShowsTheScoreAsText) {
    auto panel = creator.createScore(2, 2, 0);
    EXPECT_EQ(panel->get<components::Score>()->score, 0);
    auto view = panel->get<components::Display>()->displayObject;
    ASSERT_TRUE(graphics::ScoreView::staticClass().isInstance(view.get()));
    // The class check above makes this downcast valid; displayObject is held under a more general
    // type.
    auto* score = static_cast<graphics::ScoreView*>(view.get());
    EXPECT_EQ(score->text->get_text(), "0");
    EXPECT_EQ(score->energy->get_text(), "0");
}

// The game entity is built with all four round states and their views, and enters the one asked for.
TEST_F(Factory, GameEntityBuildsEveryRoundStateAndEntersTheOneAsked) {
    auto game = creator.createGame("PLAYING");
    auto machine = game->get<components::Game>()->states;
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->entity, game.get());
    EXPECT_EQ(machine->currentState, machine->states.at("PLAYING"));
    // Fetches a component from a state's provider and not from the entity, so states that have not
    // been entered can be inspected as well. The result is a general object, which the callers
    // cast to the class they asked for.
    auto state = [&](const char* name, const lang::Class& cls) {
        return machine->states.at(name)->get(cls)->getComponent();
    };
    auto countdown = lang::staticRefCast<components::CountdownGameStartState>(
        state("COUNTDOWN", components::CountdownGameStartState::staticClass()));
    EXPECT_NE(countdown->view, nullptr);
    EXPECT_EQ(countdown->maxTime, 4);
    EXPECT_EQ(countdown->timeRemaining, 4);
    EXPECT_NE(
        lang::staticRefCast<components::PreGameState>(state("PRE_GAME", components::PreGameState::staticClass()))->view,
        nullptr);
    EXPECT_NE(
        lang::staticRefCast<components::PostGameState>(state("POST_GAME", components::PostGameState::staticClass()))
            ->view,
        nullptr);
    auto playing = game->get<components::PlayingGameState>();
    // The state that was entered shares its component with the entity, so round data changed on
    // one side is seen on the other.
    EXPECT_EQ(state("PLAYING", components::PlayingGameState::staticClass()), playing);
    EXPECT_NE(playing->view, nullptr);
}

TEST_F(Factory, UnknownGameStateFailsBeforeTheEntityJoins) {
    const auto before = engine->entityNames.size();
    // The call sits in a lambda so that the matcher can run it, catch the error and compare the
    // whole message. The name count taken before must be unchanged afterwards, which shows that
    // the failed entity was not registered with the engine.
    EXPECT_THAT([&] { creator.createGame("PAUSED"); },
                ThrowsMessage<lang::Error>(StrEq("Entity state PAUSED doesn't exist")));
    EXPECT_EQ(engine->entityNames.size(), before);
}

// Enemy tags come back from the pool to the next enemy; hit and blood tags are never given back.
TEST_F(Factory, DestroyGivesBackObstacleOrElseEnemyTags) {
    auto enemy = creator.createEnemy(30, -100, 0, 25);
    auto tag = enemy->get<components::Enemy>();
    creator.destroyEntity(enemy);
    EXPECT_FALSE(inEngine(enemy));
    EXPECT_EQ(enemy->get<components::Enemy>(), tag); // the entity keeps its components
    // The pool was emptied in SetUp and now holds the one tag given back. The first new enemy
    // takes it; the second finds none left and gets a different one.
    EXPECT_EQ(creator.createEnemy(0, 0, 0, 0)->get<components::Enemy>(), tag);
    EXPECT_NE(creator.createEnemy(0, 0, 0, 0)->get<components::Enemy>(), tag);

    auto hit = creator.createHit(16, 0, 0);
    auto hitTag = hit->get<components::Hit>();
    creator.destroyEntity(hit);
    EXPECT_FALSE(inEngine(hit));
    // The old hit is still referenced and keeps its tag alive, so a new tag cannot land at the
    // same address and the comparison is meaningful.
    EXPECT_NE(creator.createHit(16, 0, 0)->get<components::Hit>(), hitTag);

    // An Obstacle goes back in place of the Enemy when the entity has both.
    auto both = creator.createObstacle(0, 0);
    // Adds an Enemy tag to an obstacle to test which of the two wins. After destroyEntity, the
    // pool must hand out this very Obstacle, while asking it for an Enemy must give something
    // other than enemyTag.
    both->add(ecs::tools::ComponentPool::get(components::Enemy::staticClass()));
    auto obstacleTag = both->get<components::Obstacle>();
    auto enemyTag = both->get<components::Enemy>();
    creator.destroyEntity(both);
    EXPECT_EQ(ecs::tools::ComponentPool::get(components::Obstacle::staticClass()), obstacleTag);
    EXPECT_NE(ecs::tools::ComponentPool::get(components::Enemy::staticClass()), enemyTag);
}
