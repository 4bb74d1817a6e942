#include "game/systems/AnimationSystem.h"

namespace com::dravik::zantrovel::systems {

AnimationSystem::AnimationSystem()
    : ListIteratingSystem(nodes::AnimationNode::staticClass(),
                          NodeUpdateFunction::bindWeak<&AnimationSystem::updateNode>(this)) {}

void AnimationSystem::updateNode(lang::Ref<nodes::AnimationNode> node, double time) {
    m_update(node->display->displayObject.get(), time);
}

} // namespace com::dravik::zantrovel::systems

using com::dravik::zantrovel::systems::AnimationSystem;

LANG_REGISTER(AnimationSystem, "com.dravik.zantrovel.systems.AnimationSystem", ecs::tools::ListIteratingSystem,
              [](auto& c) { c.constructor().template method<&AnimationSystem::updateNode>("updateNode"); })
