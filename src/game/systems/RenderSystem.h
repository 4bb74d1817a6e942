// game/systems/RenderSystem.h
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>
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
    ~RenderSystem() override;

    void update(double time) override;
    void removeFromEngine(ecs::core::Engine& engine) override;
    void addToEngine(ecs::core::Engine& engine) override;
    // Of two RenderNodes: ascending depth, then ascending y; negative when first goes first.
    virtual int32_t sortByDepth(ecs::core::Node* first, ecs::core::Node* second);
    // The listeners of the list: the node's view leaves or joins the container.
    virtual void removeFromDisplay(ecs::core::Node* node);
    virtual void addToDisplay(ecs::core::Node* node);

    lang::Ref<platform::display::DisplayObjectContainer> container;
    lang::Ref<ecs::core::NodeList> nodes; // of RenderNode

private:
    // The node's view as a display object: "Invalid Cast" for anything else, null for none. The
    // node keeps the view it last checked, so a view's class is looked at once, not every frame.
    static platform::display::DisplayObject* viewOf(com::dravik::zantrovel::nodes::RenderNode& node);
    // Places this frame's views at their entities and stacks them.
    void placeAndStack();
    // Puts the views from index inPlace on on top, then checks that the ones before stand right
    // below them; stackAll puts the first count views on top, the whole stacking as it was before.
    void restack(size_t inPlace);
    void stackAll(size_t count);
    // Whether the view is the container or holds it: then it cannot become its child.
    bool enclosesContainer(const platform::display::DisplayObject* view) const;

    std::vector<platform::display::DisplayObject*> m_views; // this frame's views in list order
    std::vector<const components::Position*> m_positions;   // their entities' positions
    // The lists whose signals call this system (they stay subscribed after removeFromEngine). The
    // signals do not own the system, so that it and a list never hold each other; it takes its
    // listeners off when it goes.
    std::vector<lang::Ref<ecs::core::NodeList>> m_listened;
};

} // namespace com::dravik::zantrovel::systems
