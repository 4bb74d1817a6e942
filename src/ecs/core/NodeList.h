// ecs/core/NodeList.h
#pragma once

#include <cstdint>
#include <vector>
#include "ecs/GenericListIterator.h"
#include "ecs/core/Node.h"
#include "ecs/signals/Signal1.h"
#include "lang/Function.h"
#include "lang/IntrusiveList.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace ecs::core {

// The nodes of one node class, linked through the nodes' own links by the rule of
// lang::IntrusiveList. A removed node keeps its links, so a walk standing on it goes on with the
// node that followed.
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
    GenericListIterator<Node> iterator() const { return GenericListIterator<Node>(head); }
    bool get_empty() const { return !head; }

    // Stable; a sorted list costs one comparison per node and moves nothing.
    void insertionSort(const Compare& compare);
    // By runs and merges of runs; equal nodes of different runs do not keep their order.
    void mergeSort(const Compare& compare);
    lang::Ref<Node> merge(lang::Ref<Node> first, lang::Ref<Node> second, const Compare& compare);
    void swap(Node* first, Node* second);

private:
    struct Run {
        lang::Ref<Node> head;
        Node* tail;
    };

    std::vector<Run> m_runs; // mergeSort's queue, kept to sort every frame without allocating
};

} // namespace ecs::core
