/*
 * Maps the single component class SplashScreen to the field splash and registers the node for
 * access by name.
 */
#include "game/nodes/SplashScreenNode.h"

namespace com::dravik::zantrovel::nodes {

lang::Ref<ecs::ClassMap> SplashScreenNode::_components;

lang::Ref<ecs::ClassMap> SplashScreenNode::_getComponents() {
    if (!_components) {
        _components = lang::make<ecs::ClassMap>();
        // The one entry names the field splash, not the component class; the registration below
        // uses the same string, so the two change together.
        _components->set(components::SplashScreen::staticClass(), "splash");
    }
    return _components;
}

} // namespace com::dravik::zantrovel::nodes

using com::dravik::zantrovel::nodes::SplashScreenNode;

LANG_REGISTER(SplashScreenNode, "com.dravik.zantrovel.nodes.SplashScreenNode", ecs::core::Node, [](auto& c) {
    c.constructor()
        .template field<&SplashScreenNode::splash>("splash")
        .template staticField<&SplashScreenNode::_components>("_components")
        .template staticMethod<&SplashScreenNode::_getComponents>("_getComponents");
})
