// ecs/signals/ListenerNode.h
#pragma once

#include "lang/IntrusiveList.h"
#include "ecs/Slab.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace ecs::signals {

template <class Listener>
class ListenerNodePool;
template <class Listener>
class SignalBase;

const lang::Class& listenerNodeClass();

// One listener entry of a signal. In a list `next` owns the following entry and `previous`
// does not; on the pool's stacks the pool holds the entry.
template <class Listener>
class ListenerNode final : public lang::Object {
    LANG_CLASS(ListenerNode)
    ECS_SLAB_ALLOCATED

    ListenerNode() = default;
    ListenerNode(const ListenerNode&) = delete;
    ListenerNode& operator=(const ListenerNode&) = delete;
    ~ListenerNode() override { lang::releaseChain(next); }

    ListenerNode* previous = nullptr;
    lang::Ref<ListenerNode> next;
    Listener listener;
    bool once = false;

private:
    friend class ListenerNodePool<Listener>;
    friend class SignalBase<Listener>;
    // Removed during a dispatch: a walk that still reaches the entry passes over it.
    bool m_cached = false;
    // The entry below this one on a pool's stack; `next` stays as the list left it.
    lang::Ref<ListenerNode> m_pooled;
};

// Each listener type has its own by-name members below the one class of every entry.
template <class Listener>
const lang::Class& ListenerNode<Listener>::staticClass() {
    static const lang::Class& cls = lang::detail::registerVariant<ListenerNode>(listenerNodeClass(), [](auto& c) {
        c.constructor()
            .template field<&ListenerNode::previous>("previous")
            .template field<&ListenerNode::next>("next")
            .template field<&ListenerNode::listener>("listener")
            .template field<&ListenerNode::once>("once");
    });
    return cls;
}

} // namespace ecs::signals
