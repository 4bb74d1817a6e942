#include "ecs/core/NodeList.h"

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

} // namespace

void NodeList::add(const lang::Ref<Node>& node) {
    auto self = lang::keepAlive(this);
    pushBack(node);
    nodeAdded.dispatch(node.get());
}

void NodeList::remove(Node* node) {
    auto self = lang::keepAlive(this);
    lang::Ref<Node> held = unlink(node);
    dropped(held);
    nodeRemoved.dispatch(node);
}

void NodeList::removeAll() {
    auto self = lang::keepAlive(this);
    while (head) {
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
            pushFront(unlink(node.get()));
        } else if (other->next != node) {
            insertAfter(other, unlink(node.get()));
        }
        node = std::move(following);
    }
}

void NodeList::mergeSort(const Compare& compare) {
    if (head.get() == tail) {
        return;
    }
    // A local queue: a compare function that sorts another list must not share it.
    std::vector<Run> runs = std::move(m_runs);
    runs.clear();
    size_t front = 0;
    lang::Ref<Node> start = head;
    try {
        while (start) {
            Node* end = start.get();
            while (end->next && compare(end, end->next.get()) <= 0) {
                end = end->next.get();
            }
            lang::Ref<Node> following = std::move(end->next);
            start->previous = nullptr;
            runs.push_back({std::move(start), end});
            start = std::move(following);
        }
        while (runs.size() - front > 1) {
            Run first = std::move(runs[front++]);
            Run second = std::move(runs[front++]);
            runs.push_back({nullptr, nullptr});
            Run& merged = runs.back();
            merged.tail =
                mergeInto(merged.head, std::move(second.head), second.tail, std::move(first.head), first.tail, compare);
            if (front >= 64 && front * 2 >= runs.size()) {
                runs.erase(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(front));
                front = 0;
            }
        }
    } catch (...) {
        // Put every node back into one consistent list, in queue order, before the error goes on.
        head = nullptr;
        tail = nullptr;
        runs.push_back({std::move(start), nullptr});
        for (size_t i = front; i < runs.size(); ++i) {
            appendChain(std::move(runs[i].head));
        }
        runs.clear();
        m_runs = std::move(runs);
        throw;
    }
    head = std::move(runs[front].head);
    tail = runs[front].tail;
    runs.clear();
    m_runs = std::move(runs);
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
