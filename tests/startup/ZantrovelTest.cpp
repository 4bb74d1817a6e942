/*
 * Tests the game class on a stage made by the test, without going through program start.
 * Constructing the game sets up its systems, the background and the score panel; start() then adds
 * the game entity and a tick provider that turns frames of the container into engine updates. The
 * tests follow that order, looking at the systems and their shared objects first and then at
 * entity counts before start, after start and after one frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "ecs/core/Engine.h"
#include "ecs/tick/FrameTickProvider.h"
#include "game/Zantrovel.h"
#include "game/common/GameConfig.h"
#include "game/components/Game.h"
#include "game/systems/GlobalKeysSystem.h"
#include "game/systems/KillerControlSystem.h"
#include "game/systems/MovementSystem.h"
#include "game/systems/PlayingGameStateSystem.h"
#include "game/systems/RenderSystem.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "startup/GameRun.h"

namespace startup_tests {
namespace {

namespace zantrovel = com::dravik::zantrovel;
using lang::make;
using lang::Ref;

// A game built on a sprite of its own stage, outside the start-up path; the run only provides the device.
struct GameOnStage {
    // Declared first, so it is constructed before the stage, the sprite and the game and destroyed
    // after them; these objects need the device for their whole life.
    GameRun device;
    Ref<platform::display::Stage> stage = make<platform::display::Stage>(800, 600);
    Ref<platform::display::Sprite> container = make<platform::display::Sprite>();
    Ref<zantrovel::Zantrovel> game;

    GameOnStage() {
        // The container joins the stage before the game is built on it, because the game's key
        // poll is expected to hold that stage.
        stage->addChild(container);
        game = make<zantrovel::Zantrovel>(container, 640, 480);
    }
    // Taken apart as the document sprite does when it leaves the stage.
    ~GameOnStage() {
        // The tick provider is null until start() is called, and some tests never call it.
        if (game->tickProvider) {
            game->tickProvider->stop();
        }
        // Done after the ticks have stopped, so no further frame updates an engine that is losing
        // its systems.
        game->engine->removeAllSystems();
        stage->removeChild(container);
    }
    // Walks the engine's linked list of entities and counts those that have the component. The
    // dotted name must resolve to a class, since the result is dereferenced.
    int entitiesWith(const char* componentClass) const {
        int count = 0;
        for (auto* entity = game->engine->entityList.head.get(); entity; entity = entity->next.get()) {
            count += entity->has(*lang::Class::resolve(componentClass));
        }
        return count;
    }
};

TEST(Zantrovel, AddsTheSevenSystemsInUpdateOrder) {
    GameOnStage run;
    struct Row {
        const char* system;
        int priority;
    };
    // The list runs from the lowest priority to the highest, so keys and round state come before
    // movement, and drawing comes last. Systems of equal priority are checked for their place as
    // well, so swapping two of the three at priority 2 fails the test.
    const std::vector<Row> expected = {
        {"com.dravik.zantrovel.systems.GlobalKeysSystem", 0},
        {"com.dravik.zantrovel.systems.KillerControlSystem", 0},
        {"com.dravik.zantrovel.systems.PlayingGameStateSystem", 1},
        {"com.dravik.zantrovel.systems.MovementSystem", 2},
        {"com.dravik.zantrovel.systems.AnimationSystem", 2},
        {"com.dravik.zantrovel.systems.CollisionSystem", 2},
        {"com.dravik.zantrovel.systems.RenderSystem", 7},
    };
    std::vector<Row> actual;
    for (auto* system = run.game->engine->systemList.head.get(); system; system = system->next.get()) {
        actual.push_back({system->getClass().name().c_str(), system->priority});
    }
    // Fatal, since the loop below indexes both lists by the expected length.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(std::string(actual[i].system), expected[i].system) << "place " << i;
        EXPECT_EQ(actual[i].priority, expected[i].priority) << expected[i].system;
    }
}

TEST(Zantrovel, SharesOnePlayfieldOfTheGivenSizeAndTheContainer) {
    GameOnStage run;
    auto& game = *run.game;
    // The size comes from the constructor's arguments: the stage here is 800 by 600, so a
    // playfield measured from the stage would fail.
    EXPECT_EQ(game.config->width, 640);
    EXPECT_EQ(game.config->height, 480);
    EXPECT_EQ(game.container, run.container);
    EXPECT_EQ(game.keyPoll->dispObj.get(), run.stage.get());
    auto* engine = game.engine.get();
    using namespace zantrovel::systems;
    // Returns a system under its general type. Each cast below must therefore name the same class
    // as the lookup inside it, or the member would be read from an object of another type.
    auto system = [&](const lang::Class& type) { return engine->getSystem(type); };
    EXPECT_EQ(static_cast<GlobalKeysSystem*>(system(GlobalKeysSystem::staticClass()))->config, game.config);
    EXPECT_EQ(static_cast<KillerControlSystem*>(system(KillerControlSystem::staticClass()))->config, game.config);
    EXPECT_EQ(static_cast<PlayingGameStateSystem*>(system(PlayingGameStateSystem::staticClass()))->config, game.config);
    EXPECT_EQ(static_cast<MovementSystem*>(system(MovementSystem::staticClass()))->config, game.config);
    EXPECT_EQ(static_cast<KillerControlSystem*>(system(KillerControlSystem::staticClass()))->keyPoll, game.keyPoll);
    EXPECT_EQ(static_cast<RenderSystem*>(system(RenderSystem::staticClass()))->container, run.container);
}

TEST(Zantrovel, StartCreatesTheGameEntityAndDrivesTheEngineFromTheContainersFrames) {
    GameOnStage run;
    auto& game = *run.game;
    // Built but not started: background and panel only, and frames do nothing.
    EXPECT_EQ(run.entitiesWith("com.dravik.zantrovel.components.Game"), 0);
    EXPECT_EQ(run.entitiesWith("com.dravik.zantrovel.components.Background"), 1);
    EXPECT_EQ(run.entitiesWith("com.dravik.zantrovel.components.Score"), 1);
    EXPECT_EQ(game.tickProvider, nullptr);
    run.stage->broadcast(platform::events::Event::ENTER_FRAME);
    EXPECT_EQ(run.entitiesWith("com.dravik.zantrovel.components.SplashScreen"), 0);

    game.start();
    EXPECT_EQ(run.entitiesWith("com.dravik.zantrovel.components.Game"), 1);
    EXPECT_EQ(run.entitiesWith("com.dravik.zantrovel.components.PlayingGameState"), 1);
    // Finds the game entity by its Game component, as the background and the panel are entities in
    // the same list. Its state machine must already be in the state registered as PLAYING.
    for (auto* entity = game.engine->entityList.head.get(); entity; entity = entity->next.get()) {
        if (auto component = entity->get<zantrovel::components::Game>()) {
            EXPECT_EQ(component->states->currentState, component->states->states.at("PLAYING"));
        }
    }
    auto* clock = static_cast<ecs::tick::FrameTickProvider*>(game.tickProvider.get());
    EXPECT_TRUE(clock->playing);
    EXPECT_EQ(clock->displayObject, run.container);
    // Exactly one listener means that a frame updates the engine once, not twice.
    EXPECT_EQ(clock->signal.numListeners, 1);

    // One frame of the container is one engine update: the first shows the start screen.
    run.stage->broadcast(platform::events::Event::ENTER_FRAME);
    // The same broadcast left this count at 0 before start().
    EXPECT_EQ(run.entitiesWith("com.dravik.zantrovel.components.SplashScreen"), 1);
    EXPECT_EQ(run.entitiesWith("com.dravik.zantrovel.components.Killer"), 1);
}

} // namespace
} // namespace startup_tests
