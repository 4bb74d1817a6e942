// ecs/core/NodeList.h
#pragma once

#include <cstdint>
#include <vector>
#include "ecs/core/Node.h"
#include "ecs/signals/Signal1.h"
#include "lang/Function.h"
#include "lang/IntrusiveList.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace ecs::core {

class NodeListIterator;

// The nodes of one node class, linked through the nodes' own links by the rule of
// lang::IntrusiveList. A removed node keeps its links, so a walk standing on it goes on with the
// node that followed. While walks are open the list keeps every node it drops alive, so its
// iterators stand on plain pointers and a walk writes to no node.
class NodeList final : public lang::Object, public lang::IntrusiveList<Node> {
    LANG_CLASS(NodeList)
    // Negative when the first node belongs before the second, 0 when they rank equal.
    using Compare = lang::Function<int32_t(Node*, Node*)>;

    NodeList() = default;
    NodeList(const NodeList&) = delete;
    NodeList& operator=(const NodeList&) = delete;

    signals::Signal1<Node*> nodeAdded;
    signals::Signal1<Node*> nodeRemoved;

    void add(const lang::Ref<Node>& node);
    void remove(Node* node);
    void removeAll();
    NodeListIterator iterator() const;
    bool get_empty() const { return !head; }
    // Grows with every change to the chain (a node in or out, a reorder): an equal count means
    // the same nodes in the same order.
    uint64_t changeCount() const { return m_changes; }

    // Stable; a sorted list costs one comparison per node and moves nothing.
    void insertionSort(const Compare& compare);
    // By runs and merges of runs; equal nodes of different runs do not keep their order.
    void mergeSort(const Compare& compare);
    lang::Ref<Node> merge(lang::Ref<Node> first, lang::Ref<Node> second, const Compare& compare);
    void swap(Node* first, Node* second);

private:
    friend class NodeListIterator;
    // Changes go through the list's own functions, which keep the array in step.
    using lang::IntrusiveList<Node>::pushBack;
    using lang::IntrusiveList<Node>::pushFront;
    using lang::IntrusiveList<Node>::insertAfter;
    using lang::IntrusiveList<Node>::appendChain;
    using lang::IntrusiveList<Node>::spliceBack;
    using lang::IntrusiveList<Node>::unlink;
    using lang::IntrusiveList<Node>::unlinkAndClear;
    using lang::IntrusiveList<Node>::takeFront;
    using lang::IntrusiveList<Node>::clear;
    using lang::IntrusiveList<Node>::reorder;

    const NodeList* beginWalk() const;
    // The last open walk ends: the nodes dropped meanwhile may go.
    void endWalk() const;
    void dropped(const lang::Ref<Node>& node);
    // mergeSort through `call`, which compares as the given compare function does.
    template <class Call>
    void mergeSortWith(Call call);

    struct Run {
        size_t begin; // in mergeSort's ring, counted from its first write
        size_t length;
    };

    std::vector<Run> m_runs;        // mergeSort's queue, kept to sort every frame without allocating
    std::vector<Node*> m_sortRing;  // mergeSort's runs, merged from the front onto the back
    std::vector<Node*> m_sortChain; // mergeSort's copy of the chain as it stood

    mutable int32_t m_walks = 0;
    mutable std::vector<lang::Ref<Node>> m_dropped; // nodes taken out while walks are open

    uint64_t m_changes = 0; // counts the list's own changes to its chain
};

} // namespace ecs::core

#include "ecs/core/NodeListIterator.h"
