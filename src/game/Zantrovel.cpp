/*
 * Wires the game together and sets it running. Construction builds the engine, the shared helpers
 * and the systems; start then creates the game entity and a frame clock that calls the engine's
 * update. The systems share one config, one key poller and one entity creator, so what one of them
 * changes there the others see.
 */
#include "game/Zantrovel.h"

#include "ecs/core/Engine.h"
#include "ecs/tick/FrameTickProvider.h"
#include "game/common/EntityCreator.h"
#include "game/common/GameConfig.h"
#include "game/common/GameStates.h"
#include "game/common/SystemPriorities.h"
#include "game/systems/AnimationSystem.h"
#include "game/systems/CollisionSystem.h"
#include "game/systems/GlobalKeysSystem.h"
#include "game/systems/KillerControlSystem.h"
#include "game/systems/MovementSystem.h"
#include "game/systems/PlayingGameStateSystem.h"
#include "game/systems/RenderSystem.h"
#include "input/KeyPoll.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

namespace com::dravik::zantrovel {

using lang::make;
using lang::Ref;

Zantrovel::Zantrovel(Ref<platform::display::DisplayObjectContainer> container, int32_t width, int32_t height)
    : container(std::move(container)) {
    // A virtual call inside a constructor runs this class's own prepare, even when a subclass
    // overrides it.
    prepare(width, height);
}

Zantrovel::~Zantrovel() = default;

void Zantrovel::prepare(int32_t width, int32_t height) {
    engine = make<ecs::core::Engine>();
    creator = make<common::EntityCreator>(engine.get());
    // The poller is built on the container's stage, so the container should be on one by now; Main
    // waits for its first frame before it makes the game.
    keyPoll = make<net::oshvenn::input::KeyPoll>(Ref<platform::display::DisplayObject>(container->get_stage()));
    config = make<common::GameConfig>();
    // The size is filled in before any system receives the config, so it can be read from a
    // system's constructor onwards.
    config->width = width;
    config->height = height;

    using namespace systems;
    engine->addSystem(make<GlobalKeysSystem>(config, keyPoll), SystemPriorities::INPUT);
    engine->addSystem(make<KillerControlSystem>(config, keyPoll), SystemPriorities::INPUT);
    engine->addSystem(make<PlayingGameStateSystem>(creator, config), SystemPriorities::GAME_STATE);
    engine->addSystem(make<MovementSystem>(config), SystemPriorities::UPDATE);
    engine->addSystem(make<AnimationSystem>(), SystemPriorities::UPDATE);
    engine->addSystem(make<CollisionSystem>(creator), SystemPriorities::UPDATE);
    engine->addSystem(make<RenderSystem>(container), SystemPriorities::RENDER);
}

void Zantrovel::start() {
    // The game entity is in the engine before the clock starts, so the first tick already finds
    // it.
    creator->createGame(common::GameStates::PLAYING);
    tickProvider = make<ecs::tick::FrameTickProvider>(container);
    // The engine receives seconds: a frame 40 ms after the last one gives update(0.04), as the
    // provider's time adjustment is 1.0 by default.
    tickProvider->add(lang::Function<void(double)>::bind<&ecs::core::Engine::update>(engine.get()));
    tickProvider->start();
}

} // namespace com::dravik::zantrovel

LANG_REGISTER(com::dravik::zantrovel::Zantrovel, "com.dravik.zantrovel.Zantrovel", lang::Object, [](auto& c) {
    using T = com::dravik::zantrovel::Zantrovel;
    c.template field<&T::container>("container")
        .template field<&T::engine>("engine")
        .template field<&T::tickProvider>("tickProvider")
        .template field<&T::creator>("creator")
        .template field<&T::keyPoll>("keyPoll")
        .template field<&T::config>("config")
        .template method<&T::start>("start")
        .template method<&T::prepare>("prepare");
})
