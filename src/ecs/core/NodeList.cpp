#include "ecs/core/NodeList.h"

#include <utility>
#include "lang/Ref.h"

namespace ecs::core {

namespace {

// Links the chain starting at `chain` behind `last`; returns the chain's last node.
Node* appendChain(Node* last, lang::Ref<Node> chain) {
    if (!chain) {
        return last;
    }
    chain->previous = last;
    Node* end = chain.get();
    last->next = std::move(chain);
    while (end->next) {
        end = end->next.get();
    }
    return end;
}

// Merges two sorted chains into `result`, moving each node's owning link rather than copying it.
// If the compare function throws, every node is left on the chain of `result` before the error
// goes on, so that none is lost.
void mergeInto(lang::Ref<Node>& result, lang::Ref<Node> first, lang::Ref<Node> second,
               const NodeList::Compare& compare) {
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
    };
    try {
        take(compare(first.get(), second.get()) > 0 ? second : first);
        while (first && second) {
            take(compare(first.get(), second.get()) > 0 ? second : first);
        }
        lang::Ref<Node>& rest = first ? first : second;
        rest->previous = last;
        *slot = std::move(rest);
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
    if (!head) {
        head = node;
        tail = node.get();
        node->previous = nullptr;
        node->next = nullptr;
    } else {
        tail->next = node;
        node->previous = tail;
        node->next = nullptr;
        tail = node.get();
    }
    nodeAdded.dispatch(node.get());
}

void NodeList::remove(Node* node) {
    auto self = lang::keepAlive(this);
    lang::Ref<Node> held(node);
    if (head == held) {
        head = node->next;
    }
    if (tail == node) {
        tail = node->previous;
    }
    if (node->previous) {
        node->previous->next = node->next;
    }
    if (node->next) {
        node->next->previous = node->previous;
    }
    nodeRemoved.dispatch(node);
}

void NodeList::removeAll() {
    auto self = lang::keepAlive(this);
    while (head) {
        lang::Ref<Node> node = head;
        head = node->next;
        node->previous = nullptr;
        node->next = nullptr;
        nodeRemoved.dispatch(node.get());
    }
    tail = nullptr;
}

void NodeList::unlink(Node* node) {
    if (tail == node) {
        tail = node->previous;
    }
    if (node->next) {
        node->next->previous = node->previous;
    }
    node->previous->next = node->next;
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
        if (other) {
            if (other->next != node) {
                unlink(node.get());
                node->next = other->next;
                node->previous = other;
                node->next->previous = node.get();
                other->next = node;
            }
        } else {
            unlink(node.get());
            node->next = head;
            head->previous = node.get();
            node->previous = nullptr;
            head = node;
        }
        node = std::move(following);
    }
}

void NodeList::mergeSort(const Compare& compare) {
    if (head.get() == tail) {
        return;
    }
    // A local queue: a compare function that sorts another list must not share it.
    std::vector<lang::Ref<Node>> runs = std::move(m_runs);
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
            runs.push_back(std::move(start));
            start = std::move(following);
        }
        while (runs.size() - front > 1) {
            lang::Ref<Node> first = std::move(runs[front++]);
            lang::Ref<Node> second = std::move(runs[front++]);
            runs.emplace_back();
            mergeInto(runs.back(), std::move(second), std::move(first), compare);
            if (front >= 64 && front * 2 >= runs.size()) {
                runs.erase(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(front));
                front = 0;
            }
        }
    } catch (...) {
        // Put every node back into one consistent list, in queue order, before the error goes on.
        runs.push_back(std::move(start));
        head = nullptr;
        Node* last = nullptr;
        for (size_t i = front; i < runs.size(); ++i) {
            if (!runs[i]) {
                continue;
            }
            if (!last) {
                runs[i]->previous = nullptr;
                head = runs[i];
                last = head.get();
                while (last->next) {
                    last = last->next.get();
                }
            } else {
                last = appendChain(last, std::move(runs[i]));
            }
        }
        tail = last;
        runs.clear();
        m_runs = std::move(runs);
        throw;
    }
    head = std::move(runs[front]);
    Node* last = head.get();
    while (last->next) {
        last = last->next.get();
    }
    tail = last;
    runs.clear();
    m_runs = std::move(runs);
}

lang::Ref<Node> NodeList::merge(lang::Ref<Node> first, lang::Ref<Node> second, const Compare& compare) {
    lang::Ref<Node> result;
    mergeInto(result, std::move(first), std::move(second), compare);
    return result;
}

void NodeList::swap(Node* first, Node* second) {
    lang::Ref<Node> p(first);
    lang::Ref<Node> q(second);
    if (p->previous == second) {
        p->previous = q->previous;
        q->previous = first;
        q->next = p->next;
        p->next = q;
    } else if (q->previous == first) {
        q->previous = p->previous;
        p->previous = second;
        p->next = q->next;
        q->next = p;
    } else {
        std::swap(p->previous, q->previous);
        std::swap(p->next, q->next);
    }
    if (head == p) {
        head = q;
    } else if (head == q) {
        head = p;
    }
    if (tail == first) {
        tail = second;
    } else if (tail == second) {
        tail = first;
    }
    if (p->previous) {
        p->previous->next = p;
    }
    if (q->previous) {
        q->previous->next = q;
    }
    if (p->next) {
        p->next->previous = first;
    }
    if (q->next) {
        q->next->previous = second;
    }
}

} // namespace ecs::core

LANG_REGISTER(ecs::core::NodeList, "ecs.core.NodeList", lang::Object, [](auto& c) {
    c.constructor()
        .template field<&ecs::core::NodeList::head>("head")
        .template property<&ecs::core::NodeList::get_empty>("empty");
})
