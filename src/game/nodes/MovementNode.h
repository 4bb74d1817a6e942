// game/nodes/MovementNode.h
#pragma once

#include "ecs/ClassMap.h"
#include "ecs/core/Node.h"
#include "game/components/Motion.h"
#include "game/components/Position.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace com::dravik::zantrovel::nodes {

class MovementNode : public ecs::core::Node {
    LANG_CLASS(MovementNode)
    ECS_SLAB_ALLOCATED
    lang::Ref<components::Position> position;
    lang::Ref<components::Motion> motion;

    // Component class to field name; built on the first call, the same map ever after.
    static lang::Ref<ecs::ClassMap> _getComponents();

private:
    static lang::Ref<ecs::ClassMap> _components;
};

} // namespace com::dravik::zantrovel::nodes
