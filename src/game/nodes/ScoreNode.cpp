/*
 * Pairs the Display and Score component classes with this node's fields and registers the node for
 * access by name. PlayingGameStateSystem walks these nodes and reaches through display to the view
 * that shows kills and energy.
 */
#include "game/nodes/ScoreNode.h"

namespace com::dravik::zantrovel::nodes {

lang::Ref<ecs::ClassMap> ScoreNode::_components;

lang::Ref<ecs::ClassMap> ScoreNode::_getComponents() {
    if (!_components) {
        _components = lang::make<ecs::ClassMap>();
        // Each key is a component class, so one class can fill only one field of the node.
        _components->set(components::Display::staticClass(), "display");
        _components->set(components::Score::staticClass(), "score");
    }
    return _components;
}

} // namespace com::dravik::zantrovel::nodes

using com::dravik::zantrovel::nodes::ScoreNode;

LANG_REGISTER(ScoreNode, "com.dravik.zantrovel.nodes.ScoreNode", ecs::core::Node, [](auto& c) {
    c.constructor()
        .template field<&ScoreNode::display>("display")
        .template field<&ScoreNode::score>("score")
        .template staticField<&ScoreNode::_components>("_components")
        .template staticMethod<&ScoreNode::_getComponents>("_getComponents");
})
