// game/nodes/ObstacleCollisionNode.h
#pragma once

#include "ecs/ClassMap.h"
#include "ecs/core/Node.h"
#include "game/components/Obstacle.h"
#include "game/components/Position.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace com::dravik::zantrovel::nodes {

class ObstacleCollisionNode : public ecs::core::Node {
    LANG_CLASS(ObstacleCollisionNode)
    ECS_SLAB_ALLOCATED
    lang::Ref<components::Obstacle> obstacle;
    lang::Ref<components::Position> position;

    // Component class to field name; built on the first call, the same map ever after.
    static lang::Ref<ecs::ClassMap> _getComponents();

private:
    static lang::Ref<ecs::ClassMap> _components;
};

} // namespace com::dravik::zantrovel::nodes
