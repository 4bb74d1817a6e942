// game/nodes/SplashScreenNode.h
#pragma once

#include "ecs/ClassMap.h"
#include "ecs/core/Node.h"
#include "game/components/SplashScreen.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace com::dravik::zantrovel::nodes {

class SplashScreenNode : public ecs::core::Node {
    LANG_CLASS(SplashScreenNode)
    ECS_SLAB_ALLOCATED
    lang::Ref<components::SplashScreen> splash;

    // Component class to field name; built on the first call, the same map ever after.
    static lang::Ref<ecs::ClassMap> _getComponents();

private:
    static lang::Ref<ecs::ClassMap> _components;
};

} // namespace com::dravik::zantrovel::nodes
