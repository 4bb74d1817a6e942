// game/nodes/KillerNode.h
#pragma once

#include "ecs/ClassMap.h"
#include "ecs/core/Node.h"
#include "game/components/Display.h"
#include "game/components/Killer.h"
#include "game/components/Motion.h"
#include "game/components/Position.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace com::dravik::zantrovel::nodes {

class KillerNode : public ecs::core::Node {
    LANG_CLASS(KillerNode)
    ECS_SLAB_ALLOCATED
    lang::Ref<components::Killer> killer;
    lang::Ref<components::Position> position;
    lang::Ref<components::Motion> motion;
    lang::Ref<components::Display> display;

    // Component class to field name; built on the first call, the same map ever after.
    static lang::Ref<ecs::ClassMap> _getComponents();

private:
    static lang::Ref<ecs::ClassMap> _components;
};

} // namespace com::dravik::zantrovel::nodes
