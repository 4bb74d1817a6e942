/*
 * Describes a node that holds only the playing game's state, and registers it by name.
 */
#include "game/nodes/GameNode.h"

namespace com::dravik::zantrovel::nodes {

lang::Ref<ecs::ClassMap> GameNode::_components;

lang::Ref<ecs::ClassMap> GameNode::_getComponents() {
    if (!_components) {
        _components = lang::make<ecs::ClassMap>();
        // The field is called state, not after its class PlayingGameState; this entry is what
        // links the two, so the string must follow the field.
        _components->set(components::PlayingGameState::staticClass(), "state");
    }
    return _components;
}

} // namespace com::dravik::zantrovel::nodes

using com::dravik::zantrovel::nodes::GameNode;

LANG_REGISTER(GameNode, "com.dravik.zantrovel.nodes.GameNode", ecs::core::Node, [](auto& c) {
    c.constructor()
        .template field<&GameNode::state>("state")
        .template staticField<&GameNode::_components>("_components")
        .template staticMethod<&GameNode::_getComponents>("_getComponents");
})
