/*
 * Describes a node with a single component, Background, and registers the node class by name.
 */
#include "game/nodes/BackgroundNode.h"

namespace com::dravik::zantrovel::nodes {

lang::Ref<ecs::ClassMap> BackgroundNode::_components;

lang::Ref<ecs::ClassMap> BackgroundNode::_getComponents() {
    if (!_components) {
        _components = lang::make<ecs::ClassMap>();
        // The string has to equal the field name registered below, so renaming the field means
        // changing both places.
        _components->set(components::Background::staticClass(), "background");
    }
    // Callers get the shared map itself, so an entry changed through the result is changed for all
    // of them.
    return _components;
}

} // namespace com::dravik::zantrovel::nodes

using com::dravik::zantrovel::nodes::BackgroundNode;

LANG_REGISTER(BackgroundNode, "com.dravik.zantrovel.nodes.BackgroundNode", ecs::core::Node, [](auto& c) {
    c.constructor()
        .template field<&BackgroundNode::background>("background")
        .template staticField<&BackgroundNode::_components>("_components")
        .template staticMethod<&BackgroundNode::_getComponents>("_getComponents");
})
