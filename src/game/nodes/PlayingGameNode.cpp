/*
 * Pairs the Game and PlayingGameState component classes with this node's field names, and
 * registers the constructor, both fields and the static members under the full class name for
 * access by name.
 */
#include "game/nodes/PlayingGameNode.h"

namespace com::dravik::zantrovel::nodes {

lang::Ref<ecs::ClassMap> PlayingGameNode::_components;

lang::Ref<ecs::ClassMap> PlayingGameNode::_getComponents() {
    if (!_components) {
        _components = lang::make<ecs::ClassMap>();
        // These strings are also the names the fields are registered under below, so a renamed
        // field has to change in both places.
        _components->set(components::Game::staticClass(), "game");
        _components->set(components::PlayingGameState::staticClass(), "state");
    }
    return _components;
}

} // namespace com::dravik::zantrovel::nodes

using com::dravik::zantrovel::nodes::PlayingGameNode;

LANG_REGISTER(PlayingGameNode, "com.dravik.zantrovel.nodes.PlayingGameNode", ecs::core::Node, [](auto& c) {
    c.constructor()
        .template field<&PlayingGameNode::game>("game")
        .template field<&PlayingGameNode::state>("state")
        .template staticField<&PlayingGameNode::_components>("_components")
        .template staticMethod<&PlayingGameNode::_getComponents>("_getComponents");
})
