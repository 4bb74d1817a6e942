// game/systems/GlobalKeysSystem.h
#pragma once

#include "ecs/core/Engine.h"
#include "ecs/core/NodeList.h"
#include "ecs/core/System.h"
#include "game/common/GameConfig.h"
#include "input/KeyPoll.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace com::dravik::zantrovel::systems {

// Starts a round: Enter raises the round flag while no round runs.
class GlobalKeysSystem : public ecs::core::System {
    LANG_CLASS(GlobalKeysSystem)
    GlobalKeysSystem(lang::Ref<common::GameConfig> config, lang::Ref<net::oshvenn::input::KeyPoll> keyPoll);

    void update(double time) override;
    void removeFromEngine(ecs::core::Engine& engine) override;
    void addToEngine(ecs::core::Engine& engine) override;

    lang::Ref<common::GameConfig> config; // kept, not read
    lang::Ref<net::oshvenn::input::KeyPoll> keyPoll;
    lang::Ref<ecs::core::NodeList> states; // of PlayingGameNode
};

} // namespace com::dravik::zantrovel::systems
