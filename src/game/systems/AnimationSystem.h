// game/systems/AnimationSystem.h
#pragma once

#include "ecs/tools/ListIteratingSystem.h"
#include "game/nodes/AnimationNode.h"
#include "lang/CallSite.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace com::dravik::zantrovel::systems {

// Advances every animated view by the frame time, through the view's own update called by name.
class AnimationSystem : public ecs::tools::ListIteratingSystem {
    LANG_CLASS(AnimationSystem)
    AnimationSystem();

    // node is a AnimationNode.
    virtual void updateNode(ecs::core::Node* node, double time);

private:
    lang::CallSite m_update{"update"};
};

} // namespace com::dravik::zantrovel::systems
