// ecs/signals/ListenerNodePool.h
#pragma once

#include "ecs/signals/ListenerNode.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace ecs::signals {

const lang::Class& listenerNodePoolClass();

// The entries a signal is not using: a free stack and a cache stack of entries removed during a
// dispatch, both linked through `previous`. The pool holds one reference to every stacked entry.
template <class Listener>
class ListenerNodePool final : public lang::Object {
    LANG_CLASS(ListenerNodePool)
    using Node = ListenerNode<Listener>;

    ListenerNodePool() = default;
    ListenerNodePool(const ListenerNodePool&) = delete;
    ListenerNodePool& operator=(const ListenerNodePool&) = delete;
    ~ListenerNodePool() override {
        releaseCache();
        while (tail) {
            Node* node = tail;
            tail = node->previous;
            node->previous = nullptr;
            node->release();
        }
    }

    Node* tail = nullptr;      // top of the free stack
    Node* cacheTail = nullptr; // top of the cache stack

    void releaseCache() {
        while (cacheTail) {
            Node* node = cacheTail;
            cacheTail = node->previous;
            node->next = nullptr;
            node->once = false;
            node->m_cached = false;
            node->previous = tail; // the pool's reference moves with the entry
            tail = node;
        }
    }

    void cache(lang::Ref<Node> node) {
        node->listener = nullptr;
        node->m_cached = true;
        node->previous = cacheTail;
        cacheTail = node.leak();
    }

    void dispose(lang::Ref<Node> node) {
        node->listener = nullptr;
        node->once = false;
        node->next = nullptr;
        node->m_cached = false;
        node->previous = tail;
        tail = node.leak();
    }

    lang::Ref<Node> get() {
        if (!tail) {
            return lang::make<Node>();
        }
        Node* node = tail;
        tail = node->previous;
        node->previous = nullptr;
        lang::Ref<Node> taken(node);
        node->release(); // hand the pool's reference over to the caller
        return taken;
    }
};

// Each listener type has its own by-name members below the one class of every pool.
template <class Listener>
const lang::Class& ListenerNodePool<Listener>::staticClass() {
    static const lang::Class& cls =
        lang::detail::registerVariant<ListenerNodePool>(listenerNodePoolClass(), [](auto& c) {
            c.constructor()
                .template field<&ListenerNodePool::tail>("tail")
                .template field<&ListenerNodePool::cacheTail>("cacheTail")
                .template method<&ListenerNodePool::releaseCache>("releaseCache")
                .template method<&ListenerNodePool::cache>("cache")
                .template method<&ListenerNodePool::dispose>("dispose")
                .template method<&ListenerNodePool::get>("get");
        });
    return cls;
}

} // namespace ecs::signals
