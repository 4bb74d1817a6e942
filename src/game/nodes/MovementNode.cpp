/*
 * Describes the node for whatever has both a position and a motion, with no component that says
 * what kind of thing it is.
 */
#include "game/nodes/MovementNode.h"

namespace com::dravik::zantrovel::nodes {

lang::Ref<ecs::ClassMap> MovementNode::_components;

lang::Ref<ecs::ClassMap> MovementNode::_getComponents() {
    if (!_components) {
        _components = lang::make<ecs::ClassMap>();
        // Position and Motion are also listed by KillerNode and EnemyCollisionNode; each node
        // class keeps its own map, so an entry changed here leaves theirs alone.
        _components->set(components::Position::staticClass(), "position");
        _components->set(components::Motion::staticClass(), "motion");
    }
    return _components;
}

} // namespace com::dravik::zantrovel::nodes

using com::dravik::zantrovel::nodes::MovementNode;

LANG_REGISTER(MovementNode, "com.dravik.zantrovel.nodes.MovementNode", ecs::core::Node, [](auto& c) {
    c.constructor()
        .template field<&MovementNode::position>("position")
        .template field<&MovementNode::motion>("motion")
        .template staticField<&MovementNode::_components>("_components")
        .template staticMethod<&MovementNode::_getComponents>("_getComponents");
})
