/*
 * Describes the node for an obstacle, made of the Obstacle component and its position. Unlike the
 * enemy and hit nodes, it lists no Collision component.
 */
#include "game/nodes/ObstacleCollisionNode.h"

namespace com::dravik::zantrovel::nodes {

lang::Ref<ecs::ClassMap> ObstacleCollisionNode::_components;

lang::Ref<ecs::ClassMap> ObstacleCollisionNode::_getComponents() {
    // The first call builds the map and later calls find the Ref set, so they return it without
    // asking for the component classes again.
    if (!_components) {
        _components = lang::make<ecs::ClassMap>();
        _components->set(components::Obstacle::staticClass(), "obstacle");
        _components->set(components::Position::staticClass(), "position");
    }
    return _components;
}

} // namespace com::dravik::zantrovel::nodes

using com::dravik::zantrovel::nodes::ObstacleCollisionNode;

// The registered field names repeat the strings put into the map above; the two lists must change
// together.
LANG_REGISTER(ObstacleCollisionNode, "com.dravik.zantrovel.nodes.ObstacleCollisionNode", ecs::core::Node, [](auto& c) {
    c.constructor()
        .template field<&ObstacleCollisionNode::obstacle>("obstacle")
        .template field<&ObstacleCollisionNode::position>("position")
        .template staticField<&ObstacleCollisionNode::_components>("_components")
        .template staticMethod<&ObstacleCollisionNode::_getComponents>("_getComponents");
})
