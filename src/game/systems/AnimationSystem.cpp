#include "game/systems/AnimationSystem.h"

namespace com::dravik::zantrovel::systems {

AnimationSystem::AnimationSystem()
    : ListIteratingSystem(nodes::AnimationNode::staticClass(),
                          NodeUpdateFunction::bindWeak<&AnimationSystem::updateNode>(this)) {}

void AnimationSystem::updateNode(ecs::core::Node* node, double time) {
    auto& n = static_cast<nodes::AnimationNode&>(*node);
    m_update(n.display->displayObject.get(), time);
}

} // namespace com::dravik::zantrovel::systems

using com::dravik::zantrovel::systems::AnimationSystem;

LANG_REGISTER(AnimationSystem, "com.dravik.zantrovel.systems.AnimationSystem", ecs::tools::ListIteratingSystem,
              [](auto& c) { c.constructor().template method<&AnimationSystem::updateNode>("updateNode"); })
