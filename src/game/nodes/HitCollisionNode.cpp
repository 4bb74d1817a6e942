/*
 * Describes the node for a hit: the Hit component with its position and collision data. The class
 * map and the registration name the same three fields.
 */
#include "game/nodes/HitCollisionNode.h"

namespace com::dravik::zantrovel::nodes {

// Starts out empty and is filled by _getComponents(), so the staticClass() calls wait until the
// map is first asked for.
lang::Ref<ecs::ClassMap> HitCollisionNode::_components;

lang::Ref<ecs::ClassMap> HitCollisionNode::_getComponents() {
    if (!_components) {
        _components = lang::make<ecs::ClassMap>();
        // The map is keyed by class, so a node can't list two components of the same class under
        // different names.
        _components->set(components::Hit::staticClass(), "hit");
        _components->set(components::Position::staticClass(), "position");
        _components->set(components::Collision::staticClass(), "collision");
    }
    return _components;
}

} // namespace com::dravik::zantrovel::nodes

using com::dravik::zantrovel::nodes::HitCollisionNode;

LANG_REGISTER(HitCollisionNode, "com.dravik.zantrovel.nodes.HitCollisionNode", ecs::core::Node, [](auto& c) {
    c.constructor()
        .template field<&HitCollisionNode::hit>("hit")
        .template field<&HitCollisionNode::position>("position")
        .template field<&HitCollisionNode::collision>("collision")
        .template staticField<&HitCollisionNode::_components>("_components")
        .template staticMethod<&HitCollisionNode::_getComponents>("_getComponents");
})
