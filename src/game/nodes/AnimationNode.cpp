/*
 * Pairs the Display and Animation component classes with the node fields that hold them. The map
 * is filled on demand, and the registration exposes the fields under the same names.
 */
#include "game/nodes/AnimationNode.h"

namespace com::dravik::zantrovel::nodes {

lang::Ref<ecs::ClassMap> AnimationNode::_components;

lang::Ref<ecs::ClassMap> AnimationNode::_getComponents() {
    // An empty Ref means the map isn't built yet; once it is set, the block is skipped and no
    // entry is added twice.
    if (!_components) {
        _components = lang::make<ecs::ClassMap>();
        _components->set(components::Display::staticClass(), "display");
        _components->set(components::Animation::staticClass(), "animation");
    }
    return _components;
}

} // namespace com::dravik::zantrovel::nodes

using com::dravik::zantrovel::nodes::AnimationNode;

LANG_REGISTER(AnimationNode, "com.dravik.zantrovel.nodes.AnimationNode", ecs::core::Node, [](auto& c) {
    c.constructor()
        .template field<&AnimationNode::display>("display")
        .template field<&AnimationNode::animation>("animation")
        .template staticField<&AnimationNode::_components>("_components")
        .template staticMethod<&AnimationNode::_getComponents>("_getComponents");
})
