// game/systems/PlayingGameStateSystem.h
#pragma once

#include <cstdint>
#include <string>
#include "ecs/core/Engine.h"
#include "ecs/core/Entity.h"
#include "ecs/core/NodeList.h"
#include "ecs/core/System.h"
#include "game/common/EntityCreator.h"
#include "game/common/GameConfig.h"
#include "game/components/PlayingGameState.h"
#include "game/nodes/EnemyCollisionNode.h"
#include "game/nodes/KillerNode.h"
#include "lang/CallSite.h"
#include "lang/Ref.h"
#include "lang/Registration.h"
#include "platform/events/Event.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"

namespace com::dravik::zantrovel::systems {

// The rules of a round: the start screen, the player, waves of enemies, energy, the round's end and
// the score panel. It also owns the game's music and the round-start cue.
class PlayingGameStateSystem : public ecs::core::System {
    LANG_CLASS(PlayingGameStateSystem)
    // Creates the background and the score panel and starts the music.
    PlayingGameStateSystem(lang::Ref<common::EntityCreator> creator, lang::Ref<common::GameConfig> config);
    ~PlayingGameStateSystem() override;

    void update(double time) override;
    void removeFromEngine(ecs::core::Engine& engine) override;
    void addToEngine(ecs::core::Engine& engine) override;
    // Clears the playfield of enemies and starts the round state afresh.
    virtual void resetState(lang::Ref<components::PlayingGameState> state);
    // Restarts the music when its channel reports that it has finished.
    virtual void loopReset(platform::events::Event& event);

    lang::Ref<common::EntityCreator> creator;
    lang::Ref<common::GameConfig> config;
    lang::Ref<ecs::core::NodeList> gameNodes;
    lang::Ref<ecs::core::NodeList> killers;
    lang::Ref<ecs::core::NodeList> enemies;
    lang::Ref<ecs::core::NodeList> hits;
    lang::Ref<ecs::core::NodeList> scores;
    lang::Ref<ecs::core::Entity> sp; // the start screen while it shows
    lang::Ref<platform::media::Sound> music;
    lang::Ref<platform::media::SoundChannel> musicChannel;
    lang::Ref<platform::media::Sound> vorsk;
    lang::Ref<platform::media::SoundChannel> vorskChannel; // set once, when the first round starts
    int32_t enemyCount = 0;                                // enemies come to rest at the bottom, ever
    int32_t lastEnemyCount = 0;                            // enemyCount at the last energy charge

private:
    void loopResetByName(lang::Ref<platform::events::Event> event);
    void playMusic(int32_t loops);
    // The steps of a frame of a running round, in their order.
    void sendNextKiller(components::PlayingGameState& state);
    void leaveStartScreen();
    void clearStrikes();
    void stepKiller(nodes::KillerNode& killer, components::PlayingGameState& state, double time, int32_t& stopped);
    void chargeEnergy(components::PlayingGameState& state, int32_t stopped);
    void showScore(const components::PlayingGameState& state);
    // The steps of one player's turn.
    void animateKiller(nodes::KillerNode& killer);
    void strike(const std::string& facing, const platform::geom::Point& p);
    void sendWave(components::PlayingGameState& state, const platform::geom::Point& p, double time);
    void sendEnemy(int32_t level, const platform::geom::Point& p);
    int32_t moveEnemies(const platform::geom::Point& p, double time); // the number at rest
    void track(nodes::EnemyCollisionNode& enemy, const platform::geom::Point& p, double time);

    lang::CallSite m_activeId{"activeId"};
    lang::CallSite m_play{"play"};
    lang::CallSite m_updateScore{"updateScore"};
    lang::CallSite m_updateEnergy{"updateEnergy"};
};

} // namespace com::dravik::zantrovel::systems
