// game/systems/KillerControlSystem.h
#pragma once

#include "ecs/tools/ListIteratingSystem.h"
#include "game/common/GameConfig.h"
#include "game/nodes/KillerControlNode.h"
#include "input/KeyPoll.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace com::dravik::zantrovel::systems {

// Steers the player from the keyboard: accelerates, brakes, strikes, and picks the animation's
// type and facing.
class KillerControlSystem : public ecs::tools::ListIteratingSystem {
    LANG_CLASS(KillerControlSystem)
    KillerControlSystem(lang::Ref<common::GameConfig> config, lang::Ref<net::oshvenn::input::KeyPoll> keyPoll);

    // node is a KillerControlNode.
    virtual void updateNode(ecs::core::Node* node, double time);

    lang::Ref<common::GameConfig> config; // kept, not read
    lang::Ref<net::oshvenn::input::KeyPoll> keyPoll;
};

} // namespace com::dravik::zantrovel::systems
