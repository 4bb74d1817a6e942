#include "game/systems/AnimationSystem.h"

#include <typeinfo>
#include "ecs/core/NodeListIterator.h"
#include "support/SpriteAnimation.h"

namespace com::dravik::zantrovel::systems {

AnimationSystem::AnimationSystem()
    : ListIteratingSystem(nodes::AnimationNode::staticClass(),
                          NodeUpdateFunction::bindWeak<&AnimationSystem::updateNode>(this)) {}

void AnimationSystem::update(double time) {
    // The base's walk, calling this class's own update of a node without the function value in
    // between; a subclass, even one in C++ alone, or another update function goes the base's way.
    const NodeUpdateFunction own = NodeUpdateFunction::bindWeak<&AnimationSystem::updateNode>(this);
    if (typeid(*this) != typeid(AnimationSystem) || &getClass() != &staticClass() || nodeUpdateFunction != own) {
        ListIteratingSystem::update(time);
        return;
    }
    // A second pointer runs a few nodes ahead of the walk, so that each node is looked ahead at
    // once. While the walk is open the list keeps the nodes it drops alive, links and all.
    auto walk = nodeList->iterator();
    const ecs::core::Node* ahead = nodeList->head.get();
    for (int i = 0; i < kNodesAhead && ahead; ++i) {
        ahead = ahead->next.get();
    }
    while (walk.hasNext()) {
        if (ahead) {
            fetch(*ahead);
            ahead = ahead->next.get();
        }
        // A view's update may be anyone's code and replace the function: the nodes after it
        // then get the new one, as in the base's walk.
        ecs::core::Node* node = walk.next();
        if (nodeUpdateFunction == own) [[likely]] {
            animate(node, time);
        } else {
            nodeUpdateFunction(node, time);
        }
    }
}

void AnimationSystem::fetch(const ecs::core::Node& ahead) const {
    // Views lie apart in memory: the one a few nodes on is fetched while this one updates.
    if (const components::Display* display = static_cast<const nodes::AnimationNode&>(ahead).display.get()) {
        const char* view = reinterpret_cast<const char*>(display->displayObject.get());
        __builtin_prefetch(view);
        __builtin_prefetch(view + m_fieldsOffset);
    }
}

bool AnimationSystem::updatesDirectly(const lang::Class& cls) const {
    for (const lang::Class* direct : m_direct) {
        if (direct == &cls) {
            return true;
        }
    }
    return false;
}

bool AnimationSystem::learn(const lang::Object& view, const lang::Class& cls) {
    if (&cls == m_other) {
        return false;
    }
    static const lang::Class::Method* const spriteUpdate = SpriteAnimation::staticClass().findMethod("update");
    if (!cls.isSameOrSubclassOf(SpriteAnimation::staticClass()) || cls.findMethod("update") != spriteUpdate) {
        m_other = &cls;
        return false;
    }
    m_direct[m_nextDirect] = &cls;
    m_nextDirect = (m_nextDirect + 1) % m_direct.size();
    const auto& sprite = static_cast<const SpriteAnimation&>(view);
    m_fieldsOffset = reinterpret_cast<const char*>(&sprite.isPlaying) - reinterpret_cast<const char*>(&sprite);
    return true;
}

void AnimationSystem::updateNode(ecs::core::Node* node, double time) {
    // The nodes ahead are held by this one's `next`, so looking at them is safe.
    const ecs::core::Node* ahead = node;
    for (int i = 0; i < kNodesAhead && ahead; ++i) {
        ahead = ahead->next.get();
    }
    if (ahead) {
        fetch(*ahead);
    }
    animate(node, time);
}

void AnimationSystem::animate(ecs::core::Node* node, double time) {
    auto& n = static_cast<nodes::AnimationNode&>(*node);
    lang::Object* view = n.display->displayObject.get();
    if (view) {
        const lang::Class& cls = view->getClass();
        if (updatesDirectly(cls) || learn(*view, cls)) {
            static_cast<SpriteAnimation*>(view)->update(time);
            return;
        }
    }
    m_update(view, time);
}

} // namespace com::dravik::zantrovel::systems

using com::dravik::zantrovel::systems::AnimationSystem;

LANG_REGISTER(AnimationSystem, "com.dravik.zantrovel.systems.AnimationSystem", ecs::tools::ListIteratingSystem,
              [](auto& c) { c.constructor().template method<&AnimationSystem::updateNode>("updateNode"); })
