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
    // A node's data for the frame, kept in the order the nodes joined (close to their order in
    // memory), so that a frame reads it in one pass instead of in stacking order.
    struct Slot {
        com::dravik::zantrovel::nodes::RenderNode* node = nullptr; // null: the node left
        platform::display::DisplayObject* view = nullptr;
        const components::Position* position = nullptr;
        int32_t depth = 0;
        double y = 0;
    };

    // The node's view as a display object: "Invalid Cast" for anything else, null for none. The
    // node keeps the view it last checked, so a view's class is looked at once, not every frame.
    static platform::display::DisplayObject* viewOf(com::dravik::zantrovel::nodes::RenderNode& node);
    // A node's key and slot, as the kept sort moves them.
    struct Keyed {
        int32_t depth;
        uint32_t slot;
        double y;
    };
    struct Span {
        size_t begin;
        size_t end;
    };
    // sortByDepth on the keys read this frame.
    static int32_t compareKeys(const Slot& first, const Slot& second);
    static int32_t compareKeyed(const Keyed& first, const Keyed& second);
    // By the places the kept sort gave the nodes.
    int32_t sortByRank(ecs::core::Node* first, ecs::core::Node* second);

    // A frame from the kept data; false when something it cannot follow changed, before it
    // changed anything: then the frame goes the whole way.
    bool updateFromSlots();
    void updateWholly();
    // Places this frame's views at their entities and stacks them.
    void placeAndStack();
    // Puts the views from index inPlace on on top, then checks that the ones before stand right
    // below them; stackAll puts the first count views on top, the whole stacking as it was before.
    void restack(size_t inPlace);
    void stackAll(size_t count);
    // Whether the view is the container or holds it: then it cannot become its child.
    bool enclosesContainer(const platform::display::DisplayObject* view) const;

    // Sorts m_order as the list's merge sort would sort the list, keeping the old order in
    // m_before; false when it is in order already.
    bool sortKept();
    // Puts the list in m_order.
    void applyOrder();
    // The slots and order rebuilt from the list, and whether the views of the order are the top
    // of the container's children, alone and in order.
    void learn();
    // Moves the views that are out of place from the stacking of the order `before` to that of
    // m_order, keeping a longest run of them that already stands in order.
    void restackMoved();
    bool stackingKnown() const;
    void keepStacking(bool known);
    void track(com::dravik::zantrovel::nodes::RenderNode& node);
    bool untrack(com::dravik::zantrovel::nodes::RenderNode& node); // whether it was one of ours
    void compactSlots();

    std::vector<platform::display::DisplayObject*> m_views; // this frame's views in list order
    std::vector<const components::Position*> m_positions;   // their entities' positions
    // The lists whose signals call this system (they stay subscribed after removeFromEngine). The
    // signals do not own the system, so that it and a list never hold each other; it takes its
    // listeners off when it goes.
    std::vector<lang::Ref<ecs::core::NodeList>> m_listened;

    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_order;  // the list's nodes in list order, as slots
    std::vector<uint32_t> m_before; // the order before this frame's sort
    std::vector<uint32_t> m_rank;   // per slot: its view's place in the stacking before
    std::vector<uint32_t> m_runs;   // longest run: last element of each length, then links back
    std::vector<uint32_t> m_back;
    std::vector<uint8_t> m_keep;
    std::vector<uint32_t> m_swapping;
    std::vector<uint32_t> m_listRank; // per slot: its node's place in the list after the sort
    std::vector<Keyed> m_sorting;
    std::vector<Keyed> m_merged;
    std::vector<Span> m_spans;
    std::vector<Span> m_nextSpans;
    size_t m_left = 0;      // slots freed since the order was last compacted
    bool m_tracked = false; // the slots and the order follow the list
    lang::Ref<ecs::core::NodeList> m_trackedList;
    uint64_t m_listChanges = 0; // its change count when last in step
    // When the container's child list is still at this version, its top children are the views
    // of m_order, alone and in order.
    lang::Ref<platform::display::DisplayObjectContainer> m_stackedIn;
    uint64_t m_stackedVersion = 0;
};

} // namespace com::dravik::zantrovel::systems
