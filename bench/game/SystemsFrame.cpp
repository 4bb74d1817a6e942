// One engine update of the game's seven systems with N enemies, standing at the bottom or walking
// in from above, while the player strikes in every frame. Nothing is drawn.
#include <benchmark/benchmark.h>
#include <climits>
#include <filesystem>
#include <memory>
#include <utility>
#include "BenchManifest.h"
#include "ecs/core/Engine.h"
#include "game/common/EntityCreator.h"
#include "game/common/GameConfig.h"
#include "game/common/SystemPriorities.h"
#include "game/nodes/GameNode.h"
#include "game/nodes/KillerNode.h"
#include "game/systems/AnimationSystem.h"
#include "game/systems/CollisionSystem.h"
#include "game/systems/GlobalKeysSystem.h"
#include "game/systems/KillerControlSystem.h"
#include "game/systems/MovementSystem.h"
#include "game/systems/PlayingGameStateSystem.h"
#include "game/systems/RenderSystem.h"
#include "input/KeyPoll.h"
#include "platform/AssetType.h"
#include "platform/Assets.h"
#include "platform/Lib.h"
#include "platform/Random.h"
#include "platform/display/Sprite.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/sdl/Offscreen.h"
#include "platform/ui/Keyboard.h"
#include "support/Util.h"

namespace {

namespace zantrovel = com::dravik::zantrovel;
using lang::Ref;

// About 0.0164 per update, the same step in set-up and in the timed loop.
constexpr double kFrame = 1.0 / 61.0;

enum class Crowd { Standing, Walking };

// The game as its game class assembles it, in a running round that sends no more waves and
// cannot run out of energy, with the player holding the strike key.
class Game {
public:
    // Leaves a round already running, so the timed loop has nothing to do but update. The order
    // matters: device and assets first, then the systems, then the game entity, and the enemies
    // last.
    explicit Game(int enemies, Crowd crowd) {
        platform::Lib::setDevice(std::make_unique<platform::headless::HeadlessDevice>(
            nullptr, platform::sdl::makeCodecs(), platform::headless::HeadlessAudio::fixedDuration(1.0)));
        // Runs again for each Game. The fill writes by key, so repeating it leaves the same
        // entries.
        registerBenchManifest();
        // The benchmarks live one folder below the assets.
        platform::Assets::setRoot(std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
                                  "assets");
        // Seeded before anything is created, so that draws from this generator repeat from one
        // Game to the next.
        platform::Random::setSeed(1);

        engine = lang::make<ecs::core::Engine>();
        // The creator gets a bare pointer, so the engine must outlive its use. The destructor
        // removes the systems that were given the creator before it lets the engine go.
        auto creator = lang::make<zantrovel::common::EntityCreator>(engine.get());
        auto config = lang::make<zantrovel::common::GameConfig>();
        config->width = 800;
        config->height = 600;
        container = lang::make<platform::display::Sprite>();
        // Must be given the same container that press() dispatches on, or the key presses would
        // not reach it.
        auto keyPoll = lang::make<net::oshvenn::input::KeyPoll>(container);

        using zantrovel::systems::SystemPriorities;
        namespace systems = zantrovel::systems;
        engine->addSystem(lang::make<systems::GlobalKeysSystem>(config, keyPoll), SystemPriorities::INPUT);
        engine->addSystem(lang::make<systems::KillerControlSystem>(config, keyPoll), SystemPriorities::INPUT);
        engine->addSystem(lang::make<systems::PlayingGameStateSystem>(creator, config), SystemPriorities::GAME_STATE);
        engine->addSystem(lang::make<systems::MovementSystem>(config), SystemPriorities::UPDATE);
        engine->addSystem(lang::make<systems::AnimationSystem>(), SystemPriorities::UPDATE);
        engine->addSystem(lang::make<systems::CollisionSystem>(creator), SystemPriorities::UPDATE);
        engine->addSystem(lang::make<systems::RenderSystem>(container), SystemPriorities::RENDER);
        creator->createGame("PLAYING");
        engine->update(kFrame); // the start screen and the player

        // The head is dereferenced unchecked: this relies on createGame() having put a game entity
        // into the engine.
        auto& state = *static_cast<zantrovel::nodes::GameNode&>(
                           *engine->getNodeList(zantrovel::nodes::GameNode::staticClass())->head)
                           .state;
        // Set before ENTER is pressed, so the round's first update already finds the next wave out
        // of reach and the energy at its maximum.
        state.obstacleSpawnTime = 0;
        state.obstacleSpawnNext = INT_MAX;
        state.energy = INT_MAX;
        press(platform::ui::Keyboard::ENTER);
        engine->update(kFrame);
        // Pressed only after an update has handled ENTER and begun the round. No KEY_UP is ever
        // sent, so the key counts as held in all later frames.
        press(platform::ui::Keyboard::SPACE);
        auto& player = *static_cast<zantrovel::nodes::KillerNode&>(
                            *engine->getNodeList(zantrovel::nodes::KillerNode::staticClass())->head)
                            .position;
        // Standing enemies get a y of 536 or more, at least 236 below this point, and walking ones
        // start at -100 or higher up, at least 400 above it.
        player.position = {400, 300}; // its strikes touch no enemy

        using com::dravik::Util;
        for (int i = 0; i < enemies; ++i) {
            const double x = Util::rnd(0, 800);
            if (crowd == Crowd::Standing) {
                creator->createEnemy(x, Util::rnd(536, 599), 0, 0);
            } else {
                // A tracking enemy's third argument is three quarters of its speed: 20 gives 15.
                // The literal 300.0 keeps the division in floating point, so 15 gives 11.25 and
                // not 11.
                const int speed = Util::rnd(10, 20);
                const bool tracking = Util::rnd(0, 10) >= 6;
                // Far enough up that none arrives while the benchmark runs.
                creator->createEnemy(x, -Util::rnd(100, 100000), tracking ? 300.0 * speed / 400 : 0, speed, tracking);
            }
        }
        // One untimed update with the whole crowd in place, so work done just once for new enemies
        // stays out of the measurement.
        engine->update(kFrame);
    }

    // Systems and entities go while the device is still set, and Lib is reset last, which clears
    // the way for the next Game to set its own device.
    ~Game() {
        engine->removeAllSystems();
        engine->removeAllEntities();
        engine = nullptr;
        platform::Lib::reset();
    }

    void press(int keyCode) {
        container->dispatchEvent(lang::make<platform::events::KeyboardEvent>(
            platform::events::KeyboardEvent::KEY_DOWN, platform::events::Bubbles::Yes, platform::events::Cancelable::No,
            0, keyCode));
    }

    Ref<ecs::core::Engine> engine;
    Ref<platform::display::Sprite> container;
};

// The library may call this several times for one case while it settles on an iteration count, so
// each call builds a fresh Game, untimed. Within a call the state carries over: walking enemies go
// on from where the last update left them.
void frame(benchmark::State& state, Crowd crowd) {
    Game game(static_cast<int>(state.range(0)), crowd);
    for (auto _ : state) {
        game.engine->update(kFrame);
    }
    // Counts one item per enemy and update, so the rates for different crowd sizes can be compared
    // directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FrameStanding(benchmark::State& state) {
    frame(state, Crowd::Standing);
}
void BM_FrameWalking(benchmark::State& state) {
    frame(state, Crowd::Walking);
}

BENCHMARK(BM_FrameStanding)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWalking)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
