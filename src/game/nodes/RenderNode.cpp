/*
 * Pairs the Position and Display component classes with this node's fields, and finds the display
 * object behind the display component afresh at each call, so a view swapped on the component
 * shows at once. The registration at the end exposes the fields, the getter and the static members
 * by name.
 */
#include "game/nodes/RenderNode.h"

namespace com::dravik::zantrovel::nodes {

lang::Ref<ecs::ClassMap> RenderNode::_components;

lang::Ref<ecs::ClassMap> RenderNode::_getComponents() {
    if (!_components) {
        _components = lang::make<ecs::ClassMap>();
        _components->set(components::Position::staticClass(), "position");
        _components->set(components::Display::staticClass(), "display");
    }
    return _components;
}

lang::Ref<platform::display::DisplayObject> RenderNode::get_displayObject() const {
    // A node the framework has not filled yet has no display: answer null rather than fault.
    lang::Object* view = display ? display->displayObject.get() : nullptr;
    // The view is held as a plain lang::Object and static_cast checks nothing, so this test has to
    // come before the cast below.
    if (!platform::display::DisplayObject::staticClass().isInstance(view)) {
        return nullptr;
    }
    return lang::Ref<platform::display::DisplayObject>(static_cast<platform::display::DisplayObject*>(view));
}

} // namespace com::dravik::zantrovel::nodes

using com::dravik::zantrovel::nodes::RenderNode;

LANG_REGISTER(RenderNode, "com.dravik.zantrovel.nodes.RenderNode", ecs::core::Node, [](auto& c) {
    // The getter is registered twice, as the property displayObject and as a method under its own
    // name; both run the same check.
    c.constructor()
        .template field<&RenderNode::position>("position")
        .template field<&RenderNode::display>("display")
        .template property<&RenderNode::get_displayObject>("displayObject")
        .template method<&RenderNode::get_displayObject>("get_displayObject")
        .template staticField<&RenderNode::_components>("_components")
        .template staticMethod<&RenderNode::_getComponents>("_getComponents");
})
