// ecs/signals/ListenerNodePool.h
#pragma once

#include "ecs/signals/ListenerNode.h"
#include "lang/Pool.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace ecs::signals {

const lang::Class& listenerNodePoolClass();

// The entries a signal is not using: a free stack and a cache stack of entries removed during a
// dispatch.
template <class Listener>
class ListenerNodePool final : public lang::Object {
    LANG_CLASS(ListenerNodePool)
    using Node = ListenerNode<Listener>;

    ListenerNodePool() = default;
    ListenerNodePool(const ListenerNodePool&) = delete;
    ListenerNodePool& operator=(const ListenerNodePool&) = delete;
    ~ListenerNodePool() override { releaseCache(); }

    void releaseCache() {
        m_entries.releaseCache([](Node& node) {
            node.next = nullptr;
            node.previous = nullptr;
            node.once = false;
            node.m_cached = false;
        });
    }

    void cache(lang::Ref<Node> node) {
        node->listener = nullptr;
        node->m_cached = true;
        m_entries.hold(std::move(node));
    }

    void dispose(lang::Ref<Node> node) {
        node->listener = nullptr;
        node->once = false;
        node->next = nullptr;
        node->previous = nullptr;
        node->m_cached = false;
        m_entries.put(std::move(node));
    }

    lang::Ref<Node> get() {
        if (lang::Ref<Node> recycled = m_entries.take()) {
            return recycled;
        }
        return lang::make<Node>();
    }

    // Cuts the kept link of every cached entry: the entries it led to are being freed.
    void forgetCachedLinks() {
        m_entries.forEachCached([](Node& node) { node.next = nullptr; });
    }

private:
    lang::Pool<Node> m_entries;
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
