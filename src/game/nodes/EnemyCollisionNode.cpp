/*
 * Describes the node made of an enemy's five components: what it is, where it is, how it moves,
 * its tracking and its collision data. One map ties each component class to a field name, and the
 * registration exposes the fields under those names.
 */
#include "game/nodes/EnemyCollisionNode.h"

namespace com::dravik::zantrovel::nodes {

lang::Ref<ecs::ClassMap> EnemyCollisionNode::_components;

lang::Ref<ecs::ClassMap> EnemyCollisionNode::_getComponents() {
    if (!_components) {
        _components = lang::make<ecs::ClassMap>();
        // A component added to this node needs four matching edits: the field and its include in
        // the header, an entry here and a field line in the registration.
        _components->set(components::Enemy::staticClass(), "enemy");
        _components->set(components::Position::staticClass(), "position");
        _components->set(components::Motion::staticClass(), "motion");
        _components->set(components::Tracking::staticClass(), "tracking");
        _components->set(components::Collision::staticClass(), "collision");
    }
    return _components;
}

} // namespace com::dravik::zantrovel::nodes

using com::dravik::zantrovel::nodes::EnemyCollisionNode;

LANG_REGISTER(EnemyCollisionNode, "com.dravik.zantrovel.nodes.EnemyCollisionNode", ecs::core::Node, [](auto& c) {
    c.constructor()
        .template field<&EnemyCollisionNode::enemy>("enemy")
        .template field<&EnemyCollisionNode::position>("position")
        .template field<&EnemyCollisionNode::motion>("motion")
        .template field<&EnemyCollisionNode::tracking>("tracking")
        .template field<&EnemyCollisionNode::collision>("collision")
        .template staticField<&EnemyCollisionNode::_components>("_components")
        .template staticMethod<&EnemyCollisionNode::_getComponents>("_getComponents");
})
