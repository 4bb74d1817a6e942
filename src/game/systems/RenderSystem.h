// game/systems/RenderSystem.h
#pragma once

#include <cstdint>
#include "ecs/core/Engine.h"
#include "ecs/core/NodeList.h"
#include "ecs/core/System.h"
#include "game/nodes/RenderNode.h"
#include "lang/Ref.h"
#include "lang/Registration.h"
#include "platform/display/DisplayObjectContainer.h"

namespace com::dravik::zantrovel::systems {

// Keeps the view of every positioned entity in the game's container, placed at its entity and
// stacked by depth, then by height on the screen.
class RenderSystem : public ecs::core::System {
    LANG_CLASS(RenderSystem)
    explicit RenderSystem(lang::Ref<platform::display::DisplayObjectContainer> container);

    void update(double time) override;
    void removeFromEngine(lang::Ref<ecs::core::Engine> engine) override;
    void addToEngine(lang::Ref<ecs::core::Engine> engine) override;
    // Ascending depth, then ascending y: negative when first goes first.
    virtual int32_t sortByDepth(lang::Ref<nodes::RenderNode> first, lang::Ref<nodes::RenderNode> second);
    virtual void removeFromDisplay(lang::Ref<nodes::RenderNode> node);
    virtual void addToDisplay(lang::Ref<nodes::RenderNode> node);

    lang::Ref<platform::display::DisplayObjectContainer> container;
    lang::Ref<ecs::core::NodeList> nodes; // of RenderNode
};

} // namespace com::dravik::zantrovel::systems
