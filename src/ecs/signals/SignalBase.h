// ecs/signals/SignalBase.h
#pragma once

#include <cstdint>
#include <utility>
#include "ecs/GenericListIterator.h"
#include "ecs/ListLinks.h"
#include "ecs/signals/ListenerNode.h"
#include "ecs/signals/ListenerNodePool.h"
#include "lang/Error.h"
#include "lang/Registration.h"

namespace ecs::signals {

const lang::Class& signalBaseClass();

// The listener list of a signal, safe against changes while it dispatches: listeners added
// during a dispatch wait on a pending list until it ends; removed ones are unlinked at once but
// keep their `next`, so a walk standing on them goes on. The live list is owned through `head`
// and `next`; `previous` and the tails do not own.
template <class Listener>
class SignalBase : public lang::Object {
    LANG_CLASS(SignalBase)
    using Node = ListenerNode<Listener>;

    SignalBase() = default;
    SignalBase(const SignalBase&) = delete;
    SignalBase& operator=(const SignalBase&) = delete;

    lang::Ref<Node> head;
    Node* tail = nullptr;
    int32_t numListeners = 0;
    ListenerNodePool<Listener> listenerNodePool;
    lang::Ref<Node> toAddHead;
    Node* toAddTail = nullptr;
    bool dispatching = false;

    GenericListIterator<Node> iterator() const { return GenericListIterator<Node>(head); }

    void removeAll() {
        while (head) {
            lang::Ref<Node> node = head;
            head = node->next;
            listenerNodePool.dispose(std::move(node));
        }
        tail = nullptr;
        toAddHead = nullptr; // pending entries are dropped, not pooled
        toAddTail = nullptr;
        numListeners = 0;
        // A walk may stand on an entry removed earlier in this dispatch: its kept link must not
        // lead to the entries freed here, which a later add can hand out again.
        for (Node* cached = listenerNodePool.cacheTail; cached; cached = cached->previous) {
            cached->next = nullptr;
        }
    }

    void remove(const Listener& listener) {
        Node* found = getNode(listener);
        if (!found) {
            return;
        }
        lang::Ref<Node> node(found);
        if (head == node) {
            head = node->next;
        }
        if (tail == found) {
            tail = node->previous;
        }
        if (toAddHead == node) {
            toAddHead = node->next;
        }
        if (toAddTail == found) {
            toAddTail = node->previous;
        }
        if (node->previous) {
            node->previous->next = node->next;
        }
        if (node->next) {
            node->next->previous = node->previous;
        }
        if (dispatching) {
            listenerNodePool.cache(std::move(node));
        } else {
            listenerNodePool.dispose(std::move(node));
        }
        --numListeners;
    }

    void addNode(lang::Ref<Node> node) {
        if (dispatching) {
            if (!toAddHead) {
                toAddTail = node.get();
                toAddHead = std::move(node);
            } else {
                node->previous = toAddTail;
                Node* last = node.get();
                toAddTail->next = std::move(node);
                toAddTail = last;
            }
        } else {
            if (!head) {
                tail = node.get();
                head = std::move(node);
            } else {
                node->previous = tail;
                Node* last = node.get();
                tail->next = std::move(node);
                tail = last;
            }
        }
        ++numListeners;
    }

    void addOnce(const Listener& listener) {
        if (nodeExists(listener)) {
            return;
        }
        lang::Ref<Node> node = listenerNodePool.get();
        node->listener = listener;
        node->once = true;
        addNode(std::move(node));
    }

    void add(const Listener& listener) {
        if (nodeExists(listener)) {
            return;
        }
        lang::Ref<Node> node = listenerNodePool.get();
        node->listener = listener;
        addNode(std::move(node));
    }

    bool nodeExists(const Listener& listener) const { return getNode(listener) != nullptr; }

    // Searches the live list, then the pending one.
    Node* getNode(const Listener& listener) const {
        for (Node* node = head.get(); node; node = node->next.get()) {
            if (node->listener == listener) {
                return node;
            }
        }
        for (Node* node = toAddHead.get(); node; node = node->next.get()) {
            if (node->listener == listener) {
                return node;
            }
        }
        return nullptr;
    }

    void endDispatch() {
        dispatching = false;
        if (toAddHead) {
            toAddHead->previous = tail;
            if (!head) {
                head = std::move(toAddHead);
            } else {
                tail->next = std::move(toAddHead);
            }
            tail = toAddTail;
            toAddHead = nullptr;
            toAddTail = nullptr;
        }
        listenerNodePool.releaseCache();
    }

    void startDispatch() { dispatching = true; }

protected:
    // The walk of every dispatch. It allocates nothing.
    template <class... Args>
    void dispatchWith(const Args&... args) {
        if (!head && !dispatching) {
            return; // nothing to call, nothing pending, nothing cached
        }
        auto self = keepAlive(this);
        startDispatch();
        try {
            GenericListIterator<Node> walk = iterator();
            while (walk.hasNext()) {
                Node* node = walk.next();
                if (node->m_cached) {
                    continue; // removed before its turn
                }
                if (!node->listener) {
                    throw lang::Error(lang::kNullFunctionPointer);
                }
                node->listener(args...);
                if (node->once && !node->m_cached) {
                    Listener listener = node->listener;
                    remove(listener);
                }
            }
        } catch (...) {
            endDispatch(); // an error leaves the signal idle, its lists joined
            throw;
        }
        endDispatch();
    }
};

template <class Listener>
const lang::Class& SignalBase<Listener>::staticClass() {
    return signalBaseClass();
}

} // namespace ecs::signals
