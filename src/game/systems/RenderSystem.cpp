#include "game/systems/RenderSystem.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <numbers>
#include <utility>
#include "lang/Error.h"

namespace com::dravik::zantrovel::systems {

using ecs::core::Node;
// Spelled out: inside the class, `nodes` is the node list.
using com::dravik::zantrovel::nodes::RenderNode;

namespace {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using NodeListener = ecs::signals::Signal1<Node*>::Listener;

} // namespace

DisplayObject* RenderSystem::viewOf(RenderNode& node) {
    lang::Object* view = node.display->displayObject.get();
    if (view != node.m_checkedView.get()) {
        if (view && !DisplayObject::staticClass().isInstance(view)) {
            throw lang::Error(lang::kInvalidCast);
        }
        node.m_checkedView = lang::Ref<lang::Object>(view);
    }
    return static_cast<DisplayObject*>(view);
}

RenderSystem::RenderSystem(lang::Ref<platform::display::DisplayObjectContainer> container)
    : container(std::move(container)) {}

RenderSystem::~RenderSystem() {
    for (const auto& list : m_listened) {
        list->nodeAdded.remove(NodeListener::bindWeak<&RenderSystem::addToDisplay>(this));
        list->nodeRemoved.remove(NodeListener::bindWeak<&RenderSystem::removeFromDisplay>(this));
    }
}

void RenderSystem::addToEngine(ecs::core::Engine& engine) {
    nodes = engine.getNodeList(RenderNode::staticClass());
    nodes->insertionSort(ecs::core::NodeList::Compare::bindWeak<&RenderSystem::sortByDepth>(this));
    nodes->nodeAdded.add(NodeListener::bindWeak<&RenderSystem::addToDisplay>(this));
    nodes->nodeRemoved.add(NodeListener::bindWeak<&RenderSystem::removeFromDisplay>(this));
    m_listened.push_back(nodes);
    m_tracked = false;
}

void RenderSystem::removeFromEngine(ecs::core::Engine&) {
    nodes = nullptr;
    m_tracked = false;
    m_trackedList = nullptr;
}

namespace {

int32_t compareDepthAndHeight(int32_t d1, double y1, int32_t d2, double y2) {
    if (d1 > d2) {
        return 1;
    }
    if (d1 < d2) {
        return -1;
    }
    if (y1 > y2) {
        return 1;
    }
    if (y1 < y2) {
        return -1;
    }
    return 0;
}

} // namespace

int32_t RenderSystem::sortByDepth(Node* first, Node* second) {
    const auto& a = static_cast<const RenderNode&>(*first);
    const auto& b = static_cast<const RenderNode&>(*second);
    return compareDepthAndHeight(a.display->depth, a.position->position.y, b.display->depth, b.position->position.y);
}

int32_t RenderSystem::compareKeys(const Slot& first, const Slot& second) {
    return compareDepthAndHeight(first.depth, first.y, second.depth, second.y);
}

int32_t RenderSystem::compareKeyed(const Keyed& first, const Keyed& second) {
    return compareDepthAndHeight(first.depth, first.y, second.depth, second.y);
}

int32_t RenderSystem::sortByRank(Node* first, Node* second) {
    const auto& a = static_cast<const RenderNode&>(*first);
    const auto& b = static_cast<const RenderNode&>(*second);
    const auto ours = [this](const RenderNode& node) {
        return node.m_slot < m_slots.size() && m_slots[node.m_slot].node == &node;
    };
    if (!ours(a) || !ours(b)) {
        return sortByDepth(first, second);
    }
    const uint32_t ra = m_listRank[a.m_slot];
    const uint32_t rb = m_listRank[b.m_slot];
    return ra < rb ? -1 : ra > rb ? 1 : 0;
}

void RenderSystem::update(double) {
    if (!updateFromSlots()) {
        updateWholly();
    }
}

bool RenderSystem::updateFromSlots() {
    // A subclass may sort or stack its own way; a list changed other than through its signals
    // is learnt again.
    if (!m_tracked || &getClass() != &staticClass() || !stackingKnown() || m_trackedList != nodes ||
        nodes->changeCount() != m_listChanges) {
        return false;
    }
    if (m_left > 0) {
        std::erase_if(m_order, [this](uint32_t slot) { return !m_slots[slot].node; });
        m_left = 0;
        compactSlots();
    }
    constexpr size_t kAhead = 8;
    const size_t slots = m_slots.size();
    for (size_t i = 0; i < slots; ++i) {
        if (i + kAhead < slots) {
            __builtin_prefetch(m_slots[i + kAhead].node);
        }
        if (i + kAhead / 2 < slots) {
            if (const RenderNode* ahead = m_slots[i + kAhead / 2].node) {
                __builtin_prefetch(ahead->display.get());
                __builtin_prefetch(ahead->position.get());
            }
        }
        Slot& slot = m_slots[i];
        RenderNode* node = slot.node;
        if (!node) {
            continue;
        }
        const components::Display& display = *node->display;
        lang::Object* view = node->m_checkedView.get();
        if (display.displayObject.get() != view) {
            return false; // a new view is checked and stacked the whole way
        }
        slot.view = static_cast<DisplayObject*>(view);
        slot.position = node->position.get();
        slot.depth = display.depth;
        slot.y = slot.position->position.y;
    }
    if (sortKept()) {
        applyOrder();
        restackMoved();
    }
    for (size_t i = 0; i < slots; ++i) {
        if (i + kAhead < slots) {
            if (const DisplayObject* ahead = m_slots[i + kAhead].view) {
                __builtin_prefetch(&ahead->x, 1);
                __builtin_prefetch(&ahead->rotation, 1);
            }
        }
        const Slot& slot = m_slots[i];
        if (slot.node && slot.view) {
            const components::Position& position = *slot.position;
            slot.view->x = position.position.x;
            slot.view->y = position.position.y;
            slot.view->rotation = position.rotation * 180 / std::numbers::pi;
        }
    }
    return true;
}

bool RenderSystem::sortKept() {
    // The list's merge sort on the keys read: runs of nodes in order, merged two at a time from
    // the front of a queue onto its back, equal nodes taken from the later run first.
    const size_t count = m_order.size();
    size_t firstRunEnd = 1;
    while (firstRunEnd < count && compareKeys(m_slots[m_order[firstRunEnd - 1]], m_slots[m_order[firstRunEnd]]) <= 0) {
        ++firstRunEnd;
    }
    if (firstRunEnd >= count) {
        return false; // in order: nothing written
    }
    m_sorting.resize(count);
    m_spans.clear();
    size_t runStart = 0;
    for (size_t i = 0; i < count; ++i) {
        const Slot& slot = m_slots[m_order[i]];
        m_sorting[i] = {slot.depth, m_order[i], slot.y};
        if (i >= firstRunEnd && compareKeyed(m_sorting[i - 1], m_sorting[i]) > 0) {
            m_spans.push_back({runStart, i});
            runStart = i;
        }
    }
    m_spans.push_back({runStart, count});
    // The queue in rounds: a run left over from a round merges first in the next.
    m_merged.resize(count);
    while (m_spans.size() > 1) {
        m_nextSpans.clear();
        size_t out = 0;
        const size_t pairs = m_spans.size() / 2;
        if (m_spans.size() % 2 != 0) {
            const Span left = m_spans.back();
            std::copy(m_sorting.begin() + static_cast<std::ptrdiff_t>(left.begin),
                      m_sorting.begin() + static_cast<std::ptrdiff_t>(left.end), m_merged.begin());
            m_nextSpans.push_back({0, left.end - left.begin});
            out = left.end - left.begin;
        }
        for (size_t p = 0; p < pairs; ++p) {
            const Span earlier = m_spans[2 * p];
            const Span later = m_spans[2 * p + 1];
            const size_t begin = out;
            size_t i = later.begin;
            size_t j = earlier.begin;
            while (i < later.end && j < earlier.end) {
                if (compareKeyed(m_sorting[i], m_sorting[j]) > 0) {
                    m_merged[out++] = m_sorting[j++];
                } else {
                    m_merged[out++] = m_sorting[i++];
                }
            }
            for (; i < later.end; ++i) {
                m_merged[out++] = m_sorting[i];
            }
            for (; j < earlier.end; ++j) {
                m_merged[out++] = m_sorting[j];
            }
            m_nextSpans.push_back({begin, out});
        }
        m_sorting.swap(m_merged);
        m_spans.swap(m_nextSpans);
    }
    m_before.swap(m_order);
    m_order.resize(count);
    for (size_t i = 0; i < count; ++i) {
        m_order[i] = m_sorting[i].slot;
    }
    return true;
}

void RenderSystem::applyOrder() {
    // Each node's new place. Nodes that trade places (as walkers overtaking one another do) are
    // swapped where they stand; an order with much moved is walked by insertion or merge sort.
    const size_t count = m_order.size();
    m_listRank.resize(m_slots.size());
    for (size_t i = 0; i < count; ++i) {
        m_listRank[m_order[i]] = static_cast<uint32_t>(i);
    }
    size_t displaced = 0;
    size_t swaps = 0;
    m_keep.assign(count, 0); // visited, for the cycles of the move
    for (size_t i = 0; i < count; ++i) {
        const size_t to = m_listRank[m_before[i]];
        displaced += to > i ? to - i : i - to;
        if (m_keep[i] || to == i) {
            continue;
        }
        for (size_t at = i; !m_keep[at]; at = m_listRank[m_before[at]]) {
            m_keep[at] = 1;
            ++swaps;
        }
        --swaps; // a cycle of k places takes k - 1 swaps
    }
    if (swaps <= count / 8) {
        // A copy of the old order becomes the list's order swap by swap; m_rank holds each slot's
        // place in it.
        m_swapping = m_before;
        m_rank.resize(m_slots.size());
        for (size_t i = 0; i < count; ++i) {
            m_rank[m_swapping[i]] = static_cast<uint32_t>(i);
        }
        for (size_t i = 0; i < count; ++i) {
            const uint32_t wanted = m_order[i];
            const uint32_t there = m_swapping[i];
            if (wanted == there) {
                continue;
            }
            const uint32_t from = m_rank[wanted];
            nodes->swap(m_slots[there].node, m_slots[wanted].node);
            m_swapping[i] = wanted;
            m_swapping[from] = there;
            m_rank[wanted] = static_cast<uint32_t>(i);
            m_rank[there] = from;
        }
    } else {
        const auto byRank = ecs::core::NodeList::Compare::bindWeak<&RenderSystem::sortByRank>(this);
        if (displaced <= 4 * count) {
            nodes->insertionSort(byRank);
        } else {
            nodes->mergeSort(byRank);
        }
    }
    m_listChanges = nodes->changeCount();
}

void RenderSystem::updateWholly() {
    m_tracked = false;
    m_stackedIn = nullptr;
    nodes->mergeSort(ecs::core::NodeList::Compare::bindWeak<&RenderSystem::sortByDepth>(this));
    // The views in list order first, then placed: views lie apart in memory, and knowing the
    // next ones ahead lets their loads overlap.
    m_views.clear();
    m_positions.clear();
    try {
        for (Node* node = nodes->head.get(); node; node = node->next.get()) {
            auto& renderNode = static_cast<RenderNode&>(*node);
            if (DisplayObject* view = viewOf(renderNode)) {
                m_views.push_back(view);
                m_positions.push_back(renderNode.position.get());
            }
        }
    } catch (...) {
        placeAndStack();
        throw;
    }
    placeAndStack();
    learn();
}

void RenderSystem::learn() {
    m_slots.clear();
    m_order.clear();
    m_left = 0;
    for (Node* node = nodes->head.get(); node; node = node->next.get()) {
        auto& renderNode = static_cast<RenderNode&>(*node);
        m_slots.push_back({&renderNode, static_cast<DisplayObject*>(renderNode.m_checkedView.get())});
    }
    // In memory order: a frame then reads the nodes, and what was made with them, in one sweep.
    std::sort(m_slots.begin(), m_slots.end(),
              [](const Slot& a, const Slot& b) { return std::less<>{}(a.node, b.node); });
    for (uint32_t i = 0; i < m_slots.size(); ++i) {
        m_slots[i].node->m_slot = i;
    }
    for (const Node* node = nodes->head.get(); node; node = node->next.get()) {
        m_order.push_back(static_cast<const RenderNode&>(*node).m_slot);
    }
    m_tracked = true;
    m_trackedList = nodes;
    m_listChanges = nodes->changeCount();
    // The views of the order must be the container's top children, alone and in order.
    const DisplayObject* below = nullptr;
    for (uint32_t slot : m_order) {
        const DisplayObject* view = m_slots[slot].view;
        if (!view) {
            continue;
        }
        if (below ? DisplayObjectContainer::nextSibling(below) != view : view->get_parent() != container.get()) {
            return;
        }
        below = view;
    }
    if (!below || !DisplayObjectContainer::nextSibling(below)) {
        keepStacking(true);
    }
}

void RenderSystem::restackMoved() {
    uint32_t rank = 0;
    m_rank.resize(m_slots.size());
    for (uint32_t slot : m_before) {
        if (m_slots[slot].view) {
            m_rank[slot] = rank++;
        }
    }
    // The views in their new order, and a longest run of them whose old places rise: those stay.
    std::vector<uint32_t>& target = m_before;
    target.clear();
    for (uint32_t slot : m_order) {
        if (m_slots[slot].view) {
            target.push_back(slot);
        }
    }
    constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
    const size_t count = target.size();
    m_runs.clear();
    m_back.assign(count, kNone);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t r = m_rank[target[i]];
        auto at = m_runs.end();
        if (!m_runs.empty() && m_rank[target[m_runs.back()]] > r) {
            at = std::lower_bound(m_runs.begin(), m_runs.end(), r,
                                  [&](uint32_t index, uint32_t value) { return m_rank[target[index]] < value; });
        }
        if (at != m_runs.begin()) {
            m_back[i] = *(at - 1);
        }
        if (at == m_runs.end()) {
            m_runs.push_back(i);
        } else {
            *at = i;
        }
    }
    m_keep.assign(count, 0);
    for (uint32_t i = m_runs.empty() ? kNone : m_runs.back(); i != kNone; i = m_back[i]) {
        m_keep[i] = 1;
    }
    // From the top down, each moved view goes right below the one that follows it.
    for (size_t i = count; i-- > 0;) {
        if (m_keep[i]) {
            continue;
        }
        DisplayObject* view = m_slots[target[i]].view;
        if (i + 1 == count) {
            container->addChild(lang::Ref<DisplayObject>(view));
        } else {
            container->placeChildBelow(view, m_slots[target[i + 1]].view);
        }
    }
    keepStacking(true);
}

bool RenderSystem::stackingKnown() const {
    return m_stackedIn && m_stackedIn == container && container->childListVersion() == m_stackedVersion;
}

void RenderSystem::keepStacking(bool known) {
    m_stackedIn = known ? container : nullptr;
    m_stackedVersion = known ? container->childListVersion() : 0;
}

void RenderSystem::track(RenderNode& node) {
    if (!m_tracked) {
        return;
    }
    // A node joins at the end of the list, one change on; anything else is learnt again in the
    // next frame.
    if (nodes != m_trackedList || !nodes || nodes->changeCount() != m_listChanges + 1 || nodes->tail != &node ||
        (node.m_slot < m_slots.size() && m_slots[node.m_slot].node == &node)) {
        m_tracked = false;
        return;
    }
    m_listChanges = nodes->changeCount();
    node.m_slot = static_cast<uint32_t>(m_slots.size());
    m_slots.push_back({&node});
    m_order.push_back(node.m_slot);
}

bool RenderSystem::untrack(RenderNode& node) {
    if (!m_tracked || node.m_slot >= m_slots.size() || m_slots[node.m_slot].node != &node) {
        return false; // a node of another list the system once listened to
    }
    if (nodes != m_trackedList || !nodes || nodes->changeCount() != m_listChanges + 1) {
        m_tracked = false;
        return true;
    }
    m_listChanges = nodes->changeCount();
    m_slots[node.m_slot] = {};
    ++m_left;
    return true;
}

void RenderSystem::compactSlots() {
    // m_order holds every slot in use once.
    if (m_slots.size() < 64 || m_slots.size() < 2 * m_order.size()) {
        return;
    }
    m_rank.resize(m_slots.size());
    uint32_t kept = 0;
    for (uint32_t i = 0; i < m_slots.size(); ++i) {
        if (m_slots[i].node) {
            m_rank[i] = kept;
            m_slots[i].node->m_slot = kept;
            m_slots[kept++] = m_slots[i];
        }
    }
    m_slots.resize(kept);
    for (uint32_t& slot : m_order) {
        slot = m_rank[slot];
    }
}

void RenderSystem::placeAndStack() {
    // Every view goes on top in list order, so the list order is the stacking order. Moving a view
    // to the top moves all after it too, so the views that already stand in list order from the
    // first one on stay where they are and only the rest move.
    constexpr size_t kAhead = 8;
    size_t inPlace = 0;
    for (size_t i = 0; i < m_views.size(); ++i) {
        if (i + kAhead < m_views.size()) {
            // The fields written and the sibling links read lie in the object's first lines.
            const char* ahead = reinterpret_cast<const char*>(m_views[i + kAhead]);
            __builtin_prefetch(ahead, 1);
            __builtin_prefetch(ahead + 64, 1);
            __builtin_prefetch(ahead + 128, 1);
        }
        DisplayObject* view = m_views[i];
        const components::Position& position = *m_positions[i];
        view->x = position.position.x;
        view->y = position.position.y;
        view->rotation = position.rotation * 180 / std::numbers::pi;
        if (inPlace == i && (i == 0 ? view->get_parent() == container.get()
                                    : DisplayObjectContainer::nextSibling(m_views[i - 1]) == view)) {
            ++inPlace;
        }
        if (view->get_parent() != container.get() && enclosesContainer(view)) {
            m_views.resize(i + 1); // its addChild fails: the views after it are left as they are
            break;
        }
    }
    restack(inPlace);
}

bool RenderSystem::enclosesContainer(const DisplayObject* view) const {
    for (const DisplayObject* p = container.get(); p; p = p->get_parent()) {
        if (p == view) {
            return true;
        }
    }
    return false;
}

void RenderSystem::restack(size_t inPlace) {
    size_t i = inPlace;
    try {
        for (; i < m_views.size(); ++i) {
            container->addChild(lang::Ref<DisplayObject>(m_views[i]));
        }
    } catch (...) {
        stackAll(i);
        throw;
    }
    // The views left in place must now lie directly below the moved ones, with nothing else
    // between or above; otherwise something else stood among them, and all of them move.
    if (inPlace > 0) {
        const DisplayObject* at = m_views[inPlace - 1];
        for (size_t j = inPlace; at && j < m_views.size(); ++j) {
            at = DisplayObjectContainer::nextSibling(at) == m_views[j] ? m_views[j] : nullptr;
        }
        if (!at || DisplayObjectContainer::nextSibling(at)) {
            stackAll(m_views.size());
        }
    }
}

void RenderSystem::stackAll(size_t count) {
    for (size_t i = 0; i < count; ++i) {
        container->addChild(lang::Ref<DisplayObject>(m_views[i]));
    }
}

void RenderSystem::addToDisplay(Node* node) {
    auto& renderNode = static_cast<RenderNode&>(*node);
    track(renderNode);
    // A view new to the container goes on top, where the end of the list stands.
    const bool known = stackingKnown();
    m_stackedIn = nullptr;
    if (DisplayObject* view = viewOf(renderNode)) {
        const bool wasChild = view->get_parent() == container.get();
        container->addChild(lang::Ref<DisplayObject>(view));
        keepStacking(known && !wasChild);
    } else {
        keepStacking(known);
    }
}

void RenderSystem::removeFromDisplay(Node* node) {
    auto& renderNode = static_cast<RenderNode&>(*node);
    const bool ours = untrack(renderNode);
    const bool known = stackingKnown();
    m_stackedIn = nullptr;
    bool wasChild = false;
    if (DisplayObject* view = viewOf(renderNode)) {
        wasChild = view->get_parent() == container.get();
        container->removeChild(lang::Ref<DisplayObject>(view));
    }
    renderNode.m_checkedView = nullptr; // a pooled node does not keep a view alive
    keepStacking(known && (ours || !wasChild));
}

} // namespace com::dravik::zantrovel::systems

using com::dravik::zantrovel::systems::RenderSystem;

LANG_REGISTER(RenderSystem, "com.dravik.zantrovel.systems.RenderSystem", ecs::core::System, [](auto& c) {
    c.template field<&RenderSystem::container>("container")
        .template field<&RenderSystem::nodes>("nodes")
        .template method<&RenderSystem::update>("update")
        .template method<&RenderSystem::sortByDepth>("sortByDepth")
        .template method<&RenderSystem::removeFromDisplay>("removeFromDisplay")
        .template method<&RenderSystem::addToDisplay>("addToDisplay");
})
