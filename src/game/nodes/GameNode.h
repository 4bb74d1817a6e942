// game/nodes/GameNode.h
#pragma once

#include "ecs/ClassMap.h"
#include "ecs/core/Node.h"
#include "game/components/PlayingGameState.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace com::dravik::zantrovel::nodes {

class GameNode : public ecs::core::Node {
    LANG_CLASS(GameNode)
    ECS_SLAB_ALLOCATED
    lang::Ref<components::PlayingGameState> state;

    // Component class to field name; built on the first call, the same map ever after.
    static lang::Ref<ecs::ClassMap> _getComponents();

private:
    static lang::Ref<ecs::ClassMap> _components;
};

} // namespace com::dravik::zantrovel::nodes
