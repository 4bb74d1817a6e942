// ecs/signals/SignalBase.h
#pragma once

#include <cstdint>
#include <utility>
#include "ecs/GenericListIterator.h"
#include "ecs/signals/ListenerNode.h"
#include "ecs/signals/ListenerNodePool.h"
#include "lang/Error.h"
#include "lang/IntrusiveList.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace ecs::signals {

const lang::Class& signalBaseClass();

// The listener list of a signal, safe against changes while it dispatches: listeners added
// during a dispatch wait on a pending list until it ends; removed ones are unlinked at once but
// keep their `next`, so a walk standing on them goes on. Both lists follow lang::IntrusiveList.
template <class Listener>
class SignalBase : public lang::Object {
    LANG_CLASS(SignalBase)
    using Node = ListenerNode<Listener>;

    SignalBase() = default;
    SignalBase(const SignalBase&) = delete;
    SignalBase& operator=(const SignalBase&) = delete;

    lang::IntrusiveList<Node> listeners;
    int32_t numListeners = 0;
    bool dispatching = false;
    ListenerNodePool<Listener> listenerNodePool;
    lang::IntrusiveList<Node> toAdd;

    GenericListIterator<Node> iterator() const { return GenericListIterator<Node>(listeners.head); }

    void removeAll() {
        while (listeners.head) {
            listenerNodePool.dispose(listeners.takeFront());
        }
        toAdd.clear(); // pending entries are dropped, not pooled
        numListeners = 0;
        // A walk may stand on an entry removed earlier in this dispatch: its kept link must not
        // lead to the entries freed here, which a later add can hand out again.
        listenerNodePool.forgetCachedLinks();
    }

    void remove(const Listener& listener) {
        lang::IntrusiveList<Node>* list = &listeners;
        Node* found = find(listeners, listener);
        if (!found) {
            list = &toAdd;
            found = find(toAdd, listener);
        }
        if (!found) {
            return;
        }
        lang::Ref<Node> node = list->unlink(found);
        if (dispatching) {
            listenerNodePool.cache(std::move(node));
        } else {
            listenerNodePool.dispose(std::move(node));
        }
        --numListeners;
    }

    // For one listener that goes on and off many signals (an engine's on its entities): as add and
    // remove, with the entry kept in `spare`, a pool of the caller's for this listener alone,
    // between uses instead of in this signal's pool.
    void addFrom(const Listener& listener, ListenerNodePool<Listener>& spare) {
        if (nodeExists(listener)) {
            return;
        }
        lang::Ref<Node> node = spare.get();
        if (!(node->listener == listener)) {
            node->listener = listener;
        }
        addNode(std::move(node));
    }
    void removeInto(const Listener& listener, ListenerNodePool<Listener>& spare) {
        if (dispatching || !listeners.head || !(listeners.head->listener == listener)) {
            remove(listener); // not at the head, where the engine's mostly is; or walked now
            return;
        }
        spare.disposeKeepingListener(listeners.takeFront());
        --numListeners;
    }

    void addNode(lang::Ref<Node> node) {
        (dispatching ? toAdd : listeners).pushBack(std::move(node));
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
        Node* found = find(listeners, listener);
        return found ? found : find(toAdd, listener);
    }

    void endDispatch() {
        dispatching = false;
        listeners.spliceBack(toAdd);
        listenerNodePool.releaseCache();
    }

    void startDispatch() { dispatching = true; }

protected:
    // Nothing to call, nothing pending, nothing cached: most signals of entities and nodes are idle.
    template <class... Args>
    void dispatchWith(const Args&... args) {
        if (listeners.head || dispatching) {
            walk(args...);
        }
    }

private:
    // The walk of every dispatch. It allocates nothing.
    template <class... Args>
    void walk(const Args&... args) {
        auto self = lang::keepAlive(this);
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

    static Node* find(const lang::IntrusiveList<Node>& list, const Listener& listener) {
        for (Node* node = list.head.get(); node; node = node->next.get()) {
            if (node->listener == listener) {
                return node;
            }
        }
        return nullptr;
    }
};

template <class Listener>
const lang::Class& SignalBase<Listener>::staticClass() {
    return signalBaseClass();
}

// The listener list's by-name members, registered on the class of each signal.
template <class Signal>
void signalBaseMembers(lang::ClassBuilder<Signal>& c) {
    using List = lang::IntrusiveList<typename Signal::Node>;
    c.template field<&Signal::listeners, &List::head>("head")
        .template field<&Signal::listeners, &List::tail>("tail")
        .template field<&Signal::numListeners>("numListeners")
        .template field<&Signal::listenerNodePool>("listenerNodePool")
        .template field<&Signal::toAdd, &List::head>("toAddHead")
        .template field<&Signal::toAdd, &List::tail>("toAddTail")
        .template field<&Signal::dispatching>("dispatching")
        .template method<&Signal::iterator>("iterator")
        .template method<&Signal::removeAll>("removeAll")
        .template method<&Signal::remove>("remove")
        .template method<&Signal::addNode>("addNode")
        .template method<&Signal::addOnce>("addOnce")
        .template method<&Signal::add>("add")
        .template method<&Signal::nodeExists>("nodeExists")
        .template method<&Signal::getNode>("getNode")
        .template method<&Signal::endDispatch>("endDispatch")
        .template method<&Signal::startDispatch>("startDispatch");
}

} // namespace ecs::signals
