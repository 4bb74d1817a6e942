// game/systems/MovementSystem.h
#pragma once

#include "ecs/tools/ListIteratingSystem.h"
#include "game/common/GameConfig.h"
#include "game/nodes/MovementNode.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace com::dravik::zantrovel::systems {

// Moves every entity by its velocity, keeps it inside the playfield and applies its damping.
class MovementSystem : public ecs::tools::ListIteratingSystem {
    LANG_CLASS(MovementSystem)
    explicit MovementSystem(lang::Ref<common::GameConfig> config);

    void update(double time) override;

    // node is a MovementNode.
    virtual void updateNode(ecs::core::Node* node, double time);

    lang::Ref<common::GameConfig> config; // the clamping bounds
};

} // namespace com::dravik::zantrovel::systems
