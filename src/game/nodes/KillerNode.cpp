/*
 * Describes the node for the player as a thing on the stage: the Killer component with its
 * position, motion and display. It shares Killer and Motion with KillerControlNode, but has a
 * class map of its own.
 */
#include "game/nodes/KillerNode.h"

namespace com::dravik::zantrovel::nodes {

lang::Ref<ecs::ClassMap> KillerNode::_components;

lang::Ref<ecs::ClassMap> KillerNode::_getComponents() {
    // Tests the Ref, not the entries: the map is made and filled in the same call, so a set Ref
    // means all four entries are there.
    if (!_components) {
        _components = lang::make<ecs::ClassMap>();
        _components->set(components::Killer::staticClass(), "killer");
        _components->set(components::Position::staticClass(), "position");
        _components->set(components::Motion::staticClass(), "motion");
        _components->set(components::Display::staticClass(), "display");
    }
    return _components;
}

} // namespace com::dravik::zantrovel::nodes

using com::dravik::zantrovel::nodes::KillerNode;

LANG_REGISTER(KillerNode, "com.dravik.zantrovel.nodes.KillerNode", ecs::core::Node, [](auto& c) {
    c.constructor()
        .template field<&KillerNode::killer>("killer")
        .template field<&KillerNode::position>("position")
        .template field<&KillerNode::motion>("motion")
        .template field<&KillerNode::display>("display")
        .template staticField<&KillerNode::_components>("_components")
        .template staticMethod<&KillerNode::_getComponents>("_getComponents");
})
