// game/nodes/PlayingGameNode.h
#pragma once

#include "ecs/ClassMap.h"
#include "ecs/core/Node.h"
#include "game/components/Game.h"
#include "game/components/PlayingGameState.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace com::dravik::zantrovel::nodes {

class PlayingGameNode : public ecs::core::Node {
    LANG_CLASS(PlayingGameNode)
    ECS_SLAB_ALLOCATED
    lang::Ref<components::Game> game;
    lang::Ref<components::PlayingGameState> state;

    // Component class to field name; built on the first call, the same map ever after.
    static lang::Ref<ecs::ClassMap> _getComponents();

private:
    static lang::Ref<ecs::ClassMap> _components;
};

} // namespace com::dravik::zantrovel::nodes
