// ecs/signals/ListenerNodePool.h
#pragma once

#include "ecs/signals/ListenerNode.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace ecs::signals {

const lang::Class& listenerNodePoolClass();

// The entries a signal is not using: a free stack and a cache stack of entries removed during a
// dispatch, both threaded through the entries themselves so that a signal stays small.
template <class Listener>
class ListenerNodePool final : public lang::Object {
    LANG_CLASS(ListenerNodePool)
    using Node = ListenerNode<Listener>;

    ListenerNodePool() = default;
    ListenerNodePool(const ListenerNodePool&) = delete;
    ListenerNodePool& operator=(const ListenerNodePool&) = delete;
    ~ListenerNodePool() override {
        if (m_cached || m_free) {
            releaseAll(); // mostly a pool holds nothing: an entity's signals give theirs back
        }
    }

    // The entry cached last goes first, so the one cached first ends on top of the free stack.
    void releaseCache() {
        while (m_cached) {
            lang::Ref<Node> node = pop(m_cached);
            node->next = nullptr;
            node->previous = nullptr;
            node->once = false;
            node->m_cached = false;
            push(m_free, std::move(node));
        }
    }

    void cache(lang::Ref<Node> node) {
        node->listener = nullptr;
        node->m_cached = true;
        push(m_cached, std::move(node));
    }

    void dispose(lang::Ref<Node> node) {
        node->listener = nullptr;
        disposeKeepingListener(std::move(node));
    }

    // As dispose, but the entry keeps its listener: for a pool whose entries go back to the same
    // listener (one that holds nothing).
    void disposeKeepingListener(lang::Ref<Node> node) {
        node->once = false;
        node->next = nullptr;
        node->previous = nullptr;
        node->m_cached = false;
        push(m_free, std::move(node));
    }

    lang::Ref<Node> get() { return m_free ? pop(m_free) : lang::make<Node>(); }

    // Cuts the kept link of every cached entry: the entries it led to are being freed.
    void forgetCachedLinks() {
        for (Node* node = m_cached.get(); node; node = node->m_pooled.get()) {
            node->next = nullptr;
        }
    }

private:
    // One at a time, so that a long stack does not recurse through the destructors.
    void releaseAll() {
        while (m_cached) {
            pop(m_cached);
        }
        while (m_free) {
            pop(m_free);
        }
    }
    static void push(lang::Ref<Node>& stack, lang::Ref<Node> node) {
        node->m_pooled = std::move(stack);
        stack = std::move(node);
    }
    static lang::Ref<Node> pop(lang::Ref<Node>& stack) {
        lang::Ref<Node> top = std::move(stack);
        stack = std::move(top->m_pooled);
        return top;
    }

    lang::Ref<Node> m_free;
    lang::Ref<Node> m_cached;
};

// Each listener type has its own by-name members below the one class of every pool.
template <class Listener>
const lang::Class& ListenerNodePool<Listener>::staticClass() {
    static const lang::Class& cls =
        lang::detail::registerVariant<ListenerNodePool>(listenerNodePoolClass(), [](auto& c) {
            c.constructor()
                .template method<&ListenerNodePool::releaseCache>("releaseCache")
                .template method<&ListenerNodePool::cache>("cache")
                .template method<&ListenerNodePool::dispose>("dispose")
                .template method<&ListenerNodePool::get>("get");
        });
    return cls;
}

} // namespace ecs::signals
