// game/systems/CollisionSystem.h
#pragma once

#include <vector>
#include "ecs/core/Engine.h"
#include "ecs/core/NodeList.h"
#include "ecs/core/System.h"
#include "game/common/EntityCreator.h"
#include "lang/Ref.h"
#include "lang/Registration.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"

namespace com::dravik::zantrovel::systems {

// Kills the enemies that a strike touches: a hit sound, blood where the enemy stood, the kill
// counted, and the level raised when the kill count lands on a multiple of 10.
class CollisionSystem : public ecs::core::System {
    LANG_CLASS(CollisionSystem)
    explicit CollisionSystem(lang::Ref<common::EntityCreator> creator);

    void update(double time) override;
    void removeFromEngine(ecs::core::Engine& engine) override;
    void addToEngine(ecs::core::Engine& engine) override;

    lang::Ref<common::EntityCreator> creator;
    lang::Ref<ecs::core::NodeList> hits;                      // of HitCollisionNode
    lang::Ref<ecs::core::NodeList> enemies;                   // of EnemyCollisionNode
    lang::Ref<ecs::core::NodeList> games;                     // of PlayingGameNode
    std::vector<lang::Ref<platform::media::Sound>> hitSounds; // hit1, hit3, splat
    lang::Ref<platform::media::SoundChannel> hitChannel;      // the latest hit sound's
};

} // namespace com::dravik::zantrovel::systems
