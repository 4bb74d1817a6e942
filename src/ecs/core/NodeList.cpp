#include "ecs/core/NodeList.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <utility>
#include "lang/Ref.h"

namespace ecs::core {

namespace {

// Merges two sorted chains into `result`, moving each node's owning link rather than copying it,
// and returns the merged chain's last node; a chain's last node is given with it. If the compare
// function throws, every node is left on the chain of `result` before the error goes on, so that
// none is lost.
Node* mergeInto(lang::Ref<Node>& result, lang::Ref<Node> first, Node* firstTail, lang::Ref<Node> second,
                Node* secondTail, const NodeList::Compare& compare) {
    lang::Ref<Node>* slot = &result; // where the next node taken goes
    Node* last = nullptr;
    auto take = [&](lang::Ref<Node>& from) {
        Node* node = from.get();
        if (last) {
            node->previous = last; // the result's head keeps its own
        }
        *slot = std::move(from);
        from = std::move(node->next);
        slot = &node->next;
        last = node;
        // Nodes sorted before lie anywhere: ask for the one compared after next ahead of time.
        if (from && from->next) {
            __builtin_prefetch(from->next->next.get());
        }
    };
    try {
        take(compare(first.get(), second.get()) > 0 ? second : first);
        while (first && second) {
            take(compare(first.get(), second.get()) > 0 ? second : first);
        }
        Node* end = first ? firstTail : secondTail;
        lang::Ref<Node>& rest = first ? first : second;
        rest->previous = last;
        *slot = std::move(rest);
        return end;
    } catch (...) {
        for (lang::Ref<Node>* chain : {&first, &second}) {
            if (!*chain) {
                continue;
            }
            if (last) {
                (*chain)->previous = last;
            }
            *slot = std::move(*chain);
            while (*slot) {
                last = slot->get();
                slot = &last->next;
            }
        }
        throw;
    }
}

// Places ahead along a run at which mergeRuns asks for a node: far enough that it arrives from
// the slower caches before it is compared.
constexpr size_t kAhead = 4;

// Merges two neighbouring runs of the ring onto its back at `out`, with the comparisons of
// mergeInto(later, earlier): on a tie the later run's node goes first. The candidate that follows
// each side's current one is read ahead, so after a mispredicted step the next comparison needs no
// load from the ring.
template <class Call>
void mergeRuns(Node** ring, size_t mask, size_t earlier, size_t earlierLength, size_t later, size_t laterLength,
               size_t out, Call compare) {
    const auto rest = [&](size_t from, size_t end) {
        for (; from != end; ++from) {
            ring[out++ & mask] = ring[from & mask];
        }
    };
    size_t i = later;
    const size_t iEnd = later + laterLength;
    size_t j = earlier;
    const size_t jEnd = earlier + earlierLength;
    Node* x = ring[i & mask];
    Node* y = ring[j & mask];
    Node* afterX = ring[(i + 1) & mask]; // past a run's end: read, never compared
    Node* afterY = ring[(j + 1) & mask];
    for (;;) {
        if (compare(x, y) > 0) {
            ring[out++ & mask] = y;
            if (++j == jEnd) {
                rest(i, iEnd);
                return;
            }
            y = afterY;
            afterY = ring[(j + 1) & mask];
            __builtin_prefetch(ring[(j + kAhead) & mask]); // compared soon if this side goes on
        } else {
            ring[out++ & mask] = x;
            if (++i == iEnd) {
                rest(j, jEnd);
                return;
            }
            x = afterX;
            afterX = ring[(i + 1) & mask];
            __builtin_prefetch(ring[(i + kAhead) & mask]);
        }
    }
}

} // namespace

void NodeList::add(const lang::Ref<Node>& node) {
    auto self = lang::keepAlive(this);
    pushBack(node);
    ++m_changes;
    nodeAdded.dispatch(node.get());
}

void NodeList::remove(Node* node) {
    auto self = lang::keepAlive(this);
    lang::Ref<Node> held = unlink(node);
    ++m_changes;
    dropped(held);
    nodeRemoved.dispatch(node);
}

void NodeList::removeAll() {
    auto self = lang::keepAlive(this);
    while (head) {
        ++m_changes;
        lang::Ref<Node> node = takeFront();
        dropped(node);
        nodeRemoved.dispatch(node.get());
    }
}

const NodeList* NodeList::beginWalk() const {
    ++m_walks;
    return this;
}

void NodeList::endWalk() const {
    if (--m_walks > 0 || m_dropped.empty()) {
        return;
    }
    std::vector<lang::Ref<Node>> nodes = std::move(m_dropped);
    m_dropped.clear();
    nodes.clear(); // may end the nodes, and what they hold
    if (m_dropped.empty()) {
        m_dropped = std::move(nodes); // keeps the capacity
    }
}

void NodeList::dropped(const lang::Ref<Node>& node) {
    if (m_walks > 0) {
        m_dropped.push_back(node);
    }
}

void NodeList::insertionSort(const Compare& compare) {
    if (head.get() == tail) {
        return;
    }
    lang::Ref<Node> node = head->next;
    while (node) {
        lang::Ref<Node> following = node->next;
        Node* other = node->previous;
        while (other && compare(node.get(), other) < 0) {
            other = other->previous;
        }
        if (!other) {
            ++m_changes;
            pushFront(unlink(node.get()));
        } else if (other->next != node) {
            ++m_changes;
            insertAfter(other, unlink(node.get()));
        }
        node = std::move(following);
    }
}

void NodeList::mergeSort(const Compare& compare) {
    if (head.get() == tail) {
        return;
    }
    // A plain function is called straight, not through the function value's own caller.
    if (const Compare::Plain plain = compare.plainFunction()) {
        mergeSortWith([plain](Node* a, Node* b) { return plain(a, b); });
    } else {
        mergeSortWith([&compare](Node* a, Node* b) { return compare(a, b); });
    }
}

template <class Call>
void NodeList::mergeSortWith(Call call) {
    // The sort works on an array of the nodes and links them once at the end. It counts as a walk,
    // so a node that the compare function takes out stays alive while the array names it.
    struct Scope {
        NodeList& list;
        // Local while the sort runs: compare may sort another list, or this one.
        std::vector<Node*> chain = std::move(list.m_sortChain);
        std::vector<Node*> ring = std::move(list.m_sortRing); // keeps its size: no sort refills it
        std::vector<Run> runs = std::move(list.m_runs);
        explicit Scope(NodeList& sorted)
            : list(sorted) {
            list.beginWalk();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() {
            chain.clear();
            runs.clear();
            list.m_sortChain = std::move(chain);
            list.m_sortRing = std::move(ring);
            list.m_runs = std::move(runs);
            list.endWalk();
        }
    } scope(*this);
    std::vector<Node*>& chain = scope.chain;
    std::vector<Node*>& ring = scope.ring;
    std::vector<Run>& runs = scope.runs;
    const uint64_t changes = m_changes;

    // An ordered list costs one pass and no writes: the first pair out of order starts the work.
    Node* node = head.get();
    Node* following = node->next.get();
    while (following && call(node, following) <= 0) {
        node = following;
        following = node->next.get();
    }
    if (!following || m_changes != changes) {
        return; // in order, or the compare function changed the list: leave it as that made it
    }
    // The chain in order, and its runs; every neighbouring pair compared once. Where a run ends
    // is the compare's result, which no predictor guesses, so every step writes the run that would
    // end there and counts it only if it does, without a branch.
    chain.clear();
    for (Node* inFirstRun = head.get(); inFirstRun != following; inFirstRun = inFirstRun->next.get()) {
        chain.push_back(inFirstRun);
    }
    runs.resize(std::max(runs.capacity(), size_t{64}));
    runs[0] = {0, chain.size()};
    size_t found = 1; // runs[0 .. found) are the runs so far
    size_t runStart = chain.size();
    chain.push_back(following);
    for (node = following, following = node->next.get(); following; node = following, following = node->next.get()) {
        const size_t ends = call(node, following) > 0;
        runs[found] = {runStart, chain.size() - runStart};
        found += ends;
        runStart += (chain.size() - runStart) & (0 - ends);
        if (m_changes != changes) {
            return;
        }
        chain.push_back(following);
        if (found == runs.size()) {
            runs.resize(2 * found);
        }
    }
    runs.resize(found);
    runs.push_back({runStart, chain.size() - runStart});
    const size_t count = chain.size();

    // A queue of runs: the front two merge onto the back, which stays clear of them while the ring
    // holds twice the nodes.
    const size_t mask = std::bit_ceil(2 * count) - 1;
    if (ring.size() < mask + 1) {
        ring.resize(mask + 1);
    }
    std::copy(chain.begin(), chain.end(), ring.begin());
    size_t back = count;
    size_t front = 0;
    while (runs.size() - front > 1) {
        const Run first = runs[front++];
        const Run second = runs[front++];
        mergeRuns(ring.data(), mask, first.begin, first.length, second.begin, second.length, back, call);
        runs.push_back({back, first.length + second.length});
        back += first.length + second.length;
        if (front >= 64 && front * 2 >= runs.size()) {
            runs.erase(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(front));
            front = 0;
        }
    }
    if (m_changes != changes) {
        return;
    }
    const size_t begin = runs[front].begin;
    const auto at = [&](size_t k) { return ring[(begin + k) & mask]; };
    reorder(
        count, [&](size_t k) { return chain[k]; }, at);
    ++m_changes;
}

lang::Ref<Node> NodeList::merge(lang::Ref<Node> first, lang::Ref<Node> second, const Compare& compare) {
    lang::Ref<Node> result;
    mergeInto(result, std::move(first), nullptr, std::move(second), nullptr, compare);
    return result;
}

void NodeList::swap(Node* first, Node* second) {
    if (first == second) {
        return;
    }
    ++m_changes;
    // Second goes where first stands, then first where second stood (unless it is there already).
    Node* beforeSecond = second->previous;
    lang::Ref<Node> moved = unlink(second);
    if (Node* beforeFirst = first->previous) {
        insertAfter(beforeFirst, std::move(moved));
    } else {
        pushFront(std::move(moved));
    }
    if (beforeSecond == first) {
        return;
    }
    moved = unlink(first);
    if (beforeSecond) {
        insertAfter(beforeSecond, std::move(moved));
    } else {
        pushFront(std::move(moved));
    }
}

} // namespace ecs::core

namespace {

// By name a walk is the framework's walker, which holds the node it returned last.
ecs::GenericListIterator<ecs::core::Node> iteratorByName(const ecs::core::NodeList& list) {
    return ecs::GenericListIterator<ecs::core::Node>(list.head);
}

} // namespace

LANG_REGISTER(ecs::core::NodeList, "ecs.core.NodeList", lang::Object, [](auto& c) {
    using ecs::core::NodeList;
    c.constructor()
        .template field<&NodeList::head>("head")
        .template field<&NodeList::tail>("tail")
        .template field<&NodeList::nodeAdded>("nodeAdded")
        .template field<&NodeList::nodeRemoved>("nodeRemoved")
        .template property<&NodeList::get_empty>("empty")
        .template method<&NodeList::merge>("merge")
        .template method<&NodeList::mergeSort>("mergeSort")
        .template method<&NodeList::insertionSort>("insertionSort")
        .template method<&NodeList::swap>("swap")
        .template method<&iteratorByName>("iterator")
        .template method<&NodeList::get_empty>("get_empty")
        .template method<&NodeList::removeAll>("removeAll")
        .template method<&NodeList::remove>("remove")
        .template method<&NodeList::add>("add");
})
