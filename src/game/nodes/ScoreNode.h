// game/nodes/ScoreNode.h
#pragma once

#include "ecs/ClassMap.h"
#include "ecs/core/Node.h"
#include "game/components/Display.h"
#include "game/components/Score.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace com::dravik::zantrovel::nodes {

class ScoreNode : public ecs::core::Node {
    LANG_CLASS(ScoreNode)
    ECS_SLAB_ALLOCATED
    lang::Ref<components::Display> display;
    lang::Ref<components::Score> score;

    // Component class to field name; built on the first call, the same map ever after.
    static lang::Ref<ecs::ClassMap> _getComponents();

private:
    static lang::Ref<ecs::ClassMap> _components;
};

} // namespace com::dravik::zantrovel::nodes
