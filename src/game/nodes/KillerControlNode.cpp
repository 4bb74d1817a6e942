/*
 * Describes the node that brings together the player's controls, the Killer component and the
 * motion. The class map and the registration use the same three field names.
 */
#include "game/nodes/KillerControlNode.h"

namespace com::dravik::zantrovel::nodes {

lang::Ref<ecs::ClassMap> KillerControlNode::_components;

lang::Ref<ecs::ClassMap> KillerControlNode::_getComponents() {
    if (!_components) {
        _components = lang::make<ecs::ClassMap>();
        // Here the field name differs from the class: MotionControls goes into control. A name
        // derived from the class would miss the field.
        _components->set(components::MotionControls::staticClass(), "control");
        _components->set(components::Killer::staticClass(), "killer");
        _components->set(components::Motion::staticClass(), "motion");
    }
    // The map is complete before it is returned, on the first call as on later ones.
    return _components;
}

} // namespace com::dravik::zantrovel::nodes

using com::dravik::zantrovel::nodes::KillerControlNode;

LANG_REGISTER(KillerControlNode, "com.dravik.zantrovel.nodes.KillerControlNode", ecs::core::Node, [](auto& c) {
    c.constructor()
        .template field<&KillerControlNode::control>("control")
        .template field<&KillerControlNode::killer>("killer")
        .template field<&KillerControlNode::motion>("motion")
        .template staticField<&KillerControlNode::_components>("_components")
        .template staticMethod<&KillerControlNode::_getComponents>("_getComponents");
})
