// game/nodes/RenderNode.h
#pragma once

#include <cstdint>
#include "ecs/ClassMap.h"
#include "ecs/core/Node.h"
#include "game/components/Display.h"
#include "game/components/Position.h"
#include "lang/Ref.h"
#include "lang/Registration.h"
#include "platform/display/DisplayObject.h"

namespace com::dravik::zantrovel::systems {
class RenderSystem;
} // namespace com::dravik::zantrovel::systems

namespace com::dravik::zantrovel::nodes {

class RenderNode : public ecs::core::Node {
    LANG_CLASS(RenderNode)
    ECS_SLAB_ALLOCATED
    lang::Ref<components::Position> position;
    lang::Ref<components::Display> display;

    // Component class to field name; built on the first call, the same map ever after.
    static lang::Ref<ecs::ClassMap> _getComponents();

    // The view as a display object; null when there is no display, or its view is null or not a
    // display object.
    virtual lang::Ref<platform::display::DisplayObject> get_displayObject() const;

private:
    friend class systems::RenderSystem;
    static lang::Ref<ecs::ClassMap> _components;
    // The view the render system last found to be a display object: it checks a view once.
    lang::Ref<lang::Object> m_checkedView;
    // Where the render system keeps this node's data for the frame.
    uint32_t m_slot = 0;
};

} // namespace com::dravik::zantrovel::nodes
