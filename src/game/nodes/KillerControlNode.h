// game/nodes/KillerControlNode.h
#pragma once

#include "ecs/ClassMap.h"
#include "ecs/core/Node.h"
#include "game/components/Killer.h"
#include "game/components/Motion.h"
#include "game/components/MotionControls.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace com::dravik::zantrovel::nodes {

class KillerControlNode : public ecs::core::Node {
    LANG_CLASS(KillerControlNode)
    ECS_SLAB_ALLOCATED
    lang::Ref<components::MotionControls> control;
    lang::Ref<components::Killer> killer;
    lang::Ref<components::Motion> motion;

    // Component class to field name; built on the first call, the same map ever after.
    static lang::Ref<ecs::ClassMap> _getComponents();

private:
    static lang::Ref<ecs::ClassMap> _components;
};

} // namespace com::dravik::zantrovel::nodes
