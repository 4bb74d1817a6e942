// game/nodes/HitCollisionNode.h
#pragma once

#include "ecs/ClassMap.h"
#include "ecs/core/Node.h"
#include "game/components/Collision.h"
#include "game/components/Hit.h"
#include "game/components/Position.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace com::dravik::zantrovel::nodes {

class HitCollisionNode : public ecs::core::Node {
    LANG_CLASS(HitCollisionNode)
    ECS_SLAB_ALLOCATED
    lang::Ref<components::Hit> hit;
    lang::Ref<components::Position> position;
    lang::Ref<components::Collision> collision;

    // Component class to field name; built on the first call, the same map ever after.
    static lang::Ref<ecs::ClassMap> _getComponents();

private:
    static lang::Ref<ecs::ClassMap> _components;
};

} // namespace com::dravik::zantrovel::nodes
