// Frames of the real game drawn offscreen: the start screen and rounds with enemies and blood
// splashes, each beside copying one 800 x 600 ARGB frame with memcpy, the reference for speed.
// And the cost of an enemy's creation, its view included, once its images were loaded before.
#include <benchmark/benchmark.h>
#include <climits>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>
#include "BenchManifest.h"
#include "FrameCopyReference.h"
#include "ecs/core/Engine.h"
#include "game/common/EntityCreator.h"
#include "game/common/GameConfig.h"
#include "game/common/SystemPriorities.h"
#include "game/nodes/GameNode.h"
#include "game/systems/AnimationSystem.h"
#include "game/systems/GlobalKeysSystem.h"
#include "game/systems/PlayingGameStateSystem.h"
#include "game/systems/RenderSystem.h"
#include "input/KeyPoll.h"
#include "platform/AssetType.h"
#include "platform/Assets.h"
#include "platform/Lib.h"
#include "platform/Random.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/draw/StageRenderer.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/sdl/Offscreen.h"
#include "platform/ui/Keyboard.h"
#include "support/Util.h"

namespace {

namespace zantrovel = com::dravik::zantrovel;
using lang::Ref;

constexpr double kFrame = 1.0 / 61.0;

// The game on an 800 x 600 stage, on its start screen or in a round that sends no waves.
class Game {
public:
    Game() {
        platform::Lib::setDevice(std::make_unique<platform::headless::HeadlessDevice>(
            nullptr, platform::sdl::makeCodecs(), platform::headless::HeadlessAudio::fixedDuration(1.0)));
        registerBenchManifest();
        // The benchmarks live one folder below the assets.
        platform::Assets::setRoot(std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
                                  "assets");
        platform::Random::setSeed(1);
        stage = lang::make<platform::display::Stage>(800, 600, 0x000000);
        container = lang::make<platform::display::Sprite>();
        stage->addChild(container);
        engine = lang::make<ecs::core::Engine>();
        creator = lang::make<zantrovel::common::EntityCreator>(engine.get());
        auto config = lang::make<zantrovel::common::GameConfig>();
        config->width = 800;
        config->height = 600;
        auto keyPoll = lang::make<net::oshvenn::input::KeyPoll>(container);
        using zantrovel::systems::SystemPriorities;
        namespace systems = zantrovel::systems;
        engine->addSystem(lang::make<systems::GlobalKeysSystem>(config, keyPoll), SystemPriorities::INPUT);
        engine->addSystem(lang::make<systems::PlayingGameStateSystem>(creator, config), SystemPriorities::GAME_STATE);
        engine->addSystem(lang::make<systems::AnimationSystem>(), SystemPriorities::UPDATE);
        engine->addSystem(lang::make<systems::RenderSystem>(container), SystemPriorities::RENDER);
        creator->createGame("PLAYING");
        engine->update(kFrame); // the start screen and the player
    }

    ~Game() {
        engine->removeAllSystems();
        engine->removeAllEntities();
        engine = nullptr;
        platform::Lib::reset();
    }

    void startRound() {
        auto& state = *static_cast<zantrovel::nodes::GameNode&>(
                           *engine->getNodeList(zantrovel::nodes::GameNode::staticClass())->head)
                           .state;
        state.obstacleSpawnTime = 0;
        state.obstacleSpawnNext = INT_MAX;
        state.energy = INT_MAX;
        container->dispatchEvent(lang::make<platform::events::KeyboardEvent>(
            platform::events::KeyboardEvent::KEY_DOWN, platform::events::Bubbles::Yes, platform::events::Cancelable::No,
            0, platform::ui::Keyboard::ENTER));
        engine->update(kFrame);
    }

    // Enemies walking in view and splashes on the floor, where a round leaves them.
    void populate(int enemies, int splashes) {
        using com::dravik::Util;
        for (int i = 0; i < splashes; ++i) {
            creator->createBlood(Util::rnd(0, 800), Util::rnd(100, 599));
        }
        for (int i = 0; i < enemies; ++i) {
            creator->createEnemy(Util::rnd(0, 800), Util::rnd(0, 599), 0, 0);
        }
        engine->update(kFrame);
    }

    Ref<platform::display::Stage> stage;
    Ref<platform::display::Sprite> container;
    Ref<ecs::core::Engine> engine;
    Ref<zantrovel::common::EntityCreator> creator;
};

void drawFrames(benchmark::State& state, bool round, int enemies, int splashes) {
    Game game;
    if (round) {
        game.startRound();
        game.populate(enemies, splashes);
    }
    auto renderer = platform::sdl::makeOffscreenRenderer();
    for (auto _ : state) {
        platform::draw::StageRenderer::draw(*game.stage, *renderer);
    }
}

} // namespace

// The reference: one 800 x 600 ARGB frame copied.
static void BM_CopyFrameWithMemcpy(benchmark::State& state) {
    copyFrameWithMemcpy(state);
}
BENCHMARK(BM_CopyFrameWithMemcpy)->Unit(benchmark::kMicrosecond);

static void BM_DrawStartScreen(benchmark::State& state) {
    drawFrames(state, false, 0, 0);
}
BENCHMARK(BM_DrawStartScreen)->Unit(benchmark::kMicrosecond);

static void BM_DrawRound(benchmark::State& state) {
    drawFrames(state, true, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_DrawRound)->Args({10, 0})->Args({30, 100})->Args({0, 1000})->Unit(benchmark::kMicrosecond);

// One enemy entity made and added, its view with it; the engine drops a hundred at a time, untimed.
static void BM_CreateEnemy(benchmark::State& state) {
    Game game;
    game.startRound();
    game.populate(5, 0); // the first of each kind came before
    std::vector<Ref<ecs::core::Entity>> made;
    made.reserve(100);
    for (auto _ : state) {
        made.push_back(game.creator->createEnemy(400, 300, 0, 0));
        if (made.size() == 100) {
            state.PauseTiming();
            for (auto& entity : made) {
                game.engine->removeEntity(entity);
            }
            made.clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_CreateEnemy)->Unit(benchmark::kMicrosecond);
