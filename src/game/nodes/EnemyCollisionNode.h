// game/nodes/EnemyCollisionNode.h
#pragma once

#include "ecs/ClassMap.h"
#include "ecs/core/Node.h"
#include "game/components/Collision.h"
#include "game/components/Enemy.h"
#include "game/components/Motion.h"
#include "game/components/Position.h"
#include "game/components/Tracking.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace com::dravik::zantrovel::nodes {

class EnemyCollisionNode : public ecs::core::Node {
    LANG_CLASS(EnemyCollisionNode)
    ECS_SLAB_ALLOCATED
    lang::Ref<components::Enemy> enemy;
    lang::Ref<components::Position> position;
    lang::Ref<components::Motion> motion;
    lang::Ref<components::Tracking> tracking;
    lang::Ref<components::Collision> collision;

    // Component class to field name; built on the first call, the same map ever after.
    static lang::Ref<ecs::ClassMap> _getComponents();

private:
    static lang::Ref<ecs::ClassMap> _components;
};

} // namespace com::dravik::zantrovel::nodes
