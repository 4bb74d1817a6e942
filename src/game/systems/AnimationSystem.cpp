#include "game/systems/AnimationSystem.h"

namespace com::dravik::zantrovel::systems {

AnimationSystem::AnimationSystem()
    : ListIteratingSystem(nodes::AnimationNode::staticClass(),
                          NodeUpdateFunction::bindWeak<&AnimationSystem::updateNode>(this)) {}

void AnimationSystem::updateNode(ecs::core::Node* node, double time) {
    // Views lie apart in memory: the one a few nodes on is fetched while this one updates. The
    // nodes ahead are held by this one's `next`, so looking at them is safe.
    const ecs::core::Node* ahead = node;
    for (int i = 0; i < 4 && ahead; ++i) {
        ahead = ahead->next.get();
    }
    if (ahead) {
        if (const components::Display* display = static_cast<const nodes::AnimationNode&>(*ahead).display.get()) {
            const char* view = reinterpret_cast<const char*>(display->displayObject.get());
            __builtin_prefetch(view);
            __builtin_prefetch(view + 64);
        }
    }
    auto& n = static_cast<nodes::AnimationNode&>(*node);
    m_update(n.display->displayObject.get(), time);
}

} // namespace com::dravik::zantrovel::systems

using com::dravik::zantrovel::systems::AnimationSystem;

LANG_REGISTER(AnimationSystem, "com.dravik.zantrovel.systems.AnimationSystem", ecs::tools::ListIteratingSystem,
              [](auto& c) { c.constructor().template method<&AnimationSystem::updateNode>("updateNode"); })
