// A game world for the system tests: the real engine, entity factory, keyboard poller and views on
// the headless device, with a fixed random seed value and a sound clock the tests move by hand.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>
#include "ecs/core/Engine.h"
#include "ecs/core/Entity.h"
#include "ecs/core/NodeList.h"
#include "game/common/EntityCreator.h"
#include "game/common/GameConfig.h"
#include "game/components/PlayingGameState.h"
#include "game/nodes/EnemyCollisionNode.h"
#include "game/nodes/HitCollisionNode.h"
#include "game/graphics/ScoreView.h"
#include "game/nodes/KillerNode.h"
#include "game/systems/CollisionSystem.h"
#include "game/systems/PlayingGameStateSystem.h"
#include "game/systems/RenderSystem.h"
#include "input/KeyPoll.h"
#include "lang/Ref.h"
#include "platform/display/Sprite.h"
#include "platform/headless/HeadlessDevice.h"

namespace systemstest {

namespace zantrovel = com::dravik::zantrovel;

// The frame time of the game's 61 frames per second, near enough.
inline constexpr double kFrame = 1.0 / 61.0;

// Seconds of one playback on the headless device, per sound, so that a test can tell by the clock
// which sound a channel plays and how often it loops.
inline constexpr double kMusicSeconds = 1.0;
inline constexpr double kCueSeconds = 0.5;
inline constexpr double kEffectSeconds = 0.25;
inline constexpr double kHitSeconds[] = {0.1, 0.2, 0.3}; // "sfx/hit1.wav", "sfx/hit3.wav", "sfx/splat.wav"

// Whether the manifest lists the sound and music assets.
enum class Sounds : bool { Listed, Missing };

class World {
public:
    explicit World(uint64_t seedValue = 1, Sounds sounds = Sounds::Listed);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The seven systems in the game's order and priorities, then the game entity, as the game does.
    void buildGame();
    // One system alone, at a priority.
    template <class S, class... Args>
    lang::Ref<S> add(int32_t priority, Args&&... args) {
        auto system = lang::make<S>(std::forward<Args>(args)...);
        engine->addSystem(system, priority);
        return system;
    }
    lang::Ref<ecs::core::Entity> createGame();

    void frame(double time = kFrame) { engine->update(time); }
    void frames(int count, double time = kFrame) {
        for (int i = 0; i < count; ++i) {
            frame(time);
        }
    }
    void press(int32_t keyCode);
    void release(int32_t keyCode);
    // Moves the sound clock and delivers the channels that finished by then.
    void advanceSound(double seconds);

    zantrovel::components::PlayingGameState& state() const;
    zantrovel::nodes::KillerNode* killer() const;
    std::vector<zantrovel::nodes::EnemyCollisionNode*> enemyNodes() const;
    std::vector<zantrovel::nodes::HitCollisionNode*> hitNodes() const;
    // How many entities of the engine hold a component of the class.
    int count(const lang::Class& componentClass) const;
    // The score panel's view and its two texts.
    zantrovel::graphics::ScoreView& panel() const;
    std::pair<std::string, std::string> panelTexts() const;
    platform::headless::HeadlessDevice& device() const { return *m_device; }
    size_t playing() const { return m_device->headlessAudio().playingCount(); }

    lang::Ref<ecs::core::Engine> engine;
    lang::Ref<zantrovel::common::EntityCreator> creator;
    lang::Ref<zantrovel::common::GameConfig> config;
    lang::Ref<platform::display::Sprite> container;
    lang::Ref<net::oshvenn::input::KeyPoll> keyPoll;
    // Set by buildGame.
    lang::Ref<zantrovel::systems::PlayingGameStateSystem> rules;
    lang::Ref<zantrovel::systems::CollisionSystem> collisions;
    lang::Ref<zantrovel::systems::RenderSystem> render;

private:
    platform::headless::HeadlessDevice* m_device; // owned by the platform's Lib
};

} // namespace systemstest
