// lang/IntrusiveList.h
#pragma once

#include <cassert>
#include <cstddef>
#include <utility>
#include "lang/Ref.h"

namespace lang {

// Drops an owning `next` link without recursing through the destructors of a long chain: the
// links of elements that die here are taken out one at a time. Elements that something else
// still holds keep their own links. Element classes call it from their destructors.
template <class T, Ref<T> T::*Next = &T::next>
void releaseChain(Ref<T>& next) {
    Ref<T> link = std::move(next);
    while (link && link->refCount() == 1) {
        Ref<T> following = std::move(link.get()->*Next);
        link = std::move(following);
    }
}

// The one rule for every list threaded through its elements (the engine's entities, systems and
// nodes, a signal's listeners, a container's children): `head` and each element's `next` own the
// element they point at; `tail` and `previous` do not. An element taken out with `unlink` keeps
// its own links, so a walk standing on it (holding a Ref to it) goes on with the element that
// followed; `unlinkAndClear` forgets them. Counts change here only through Ref.
template <class T, Ref<T> T::*Next = &T::next, T* T::*Previous = &T::previous>
class IntrusiveList {
public:
    IntrusiveList() = default;
    IntrusiveList(const IntrusiveList&) = delete;
    IntrusiveList& operator=(const IntrusiveList&) = delete;
    ~IntrusiveList() { releaseChain<T, Next>(head); }

    Ref<T> head;
    T* tail = nullptr;

    bool empty() const { return !head; }

    void pushBack(Ref<T> element) {
        T* added = element.get();
        added->*Previous = tail;
        added->*Next = nullptr;
        if (tail) {
            tail->*Next = std::move(element);
        } else {
            head = std::move(element);
        }
        tail = added;
    }

    void pushFront(Ref<T> element) {
        T* added = element.get();
        added->*Previous = nullptr;
        added->*Next = std::move(head);
        if (T* following = (added->*Next).get()) {
            following->*Previous = added;
        } else {
            tail = added;
        }
        head = std::move(element);
    }

    // Puts element right after where, which is in this list.
    void insertAfter(T* where, Ref<T> element) {
        if (where == tail) {
            pushBack(std::move(element));
            return;
        }
        T* added = element.get();
        added->*Previous = where;
        added->*Next = std::move(where->*Next);
        (added->*Next).get()->*Previous = added;
        where->*Next = std::move(element);
    }

    // Appends a chain already linked through `next` (its head's `previous` is set here); the
    // chain's last element becomes the tail.
    void appendChain(Ref<T> chain) {
        if (!chain) {
            return;
        }
        T* end = chain.get();
        while (end->*Next) {
            end = (end->*Next).get();
        }
        chain.get()->*Previous = tail;
        if (tail) {
            tail->*Next = std::move(chain);
        } else {
            head = std::move(chain);
        }
        tail = end;
    }

    // Moves every element of other, in order, to the end of this list.
    void spliceBack(IntrusiveList& other) {
        if (!other.head) {
            return;
        }
        other.head.get()->*Previous = tail;
        if (tail) {
            tail->*Next = std::move(other.head);
        } else {
            head = std::move(other.head);
        }
        tail = std::exchange(other.tail, nullptr);
    }

    // Links the elements anew in the order at(0) .. at(count - 1), which names every element of
    // the list once; now(0) .. now(count - 1) is the chain as it stands, so that parking need not
    // wait on each link. Meanwhile each element's owning link is parked on the element itself, so
    // no count changes and none drops to zero.
    template <class Now, class At>
    void reorder(size_t count, Now now, At at) {
        Ref<T> link = std::move(head);
        for (size_t k = 0; k < count; ++k) {
            T* element = now(k);
            assert(element == link.get());
            Ref<T> after = std::move(element->*Next);
            element->*Next = std::move(link);
            link = std::move(after);
        }
        Ref<T> following;
        for (size_t k = count; k-- > 0;) {
            T* element = at(k);
            Ref<T> parked = std::move(element->*Next);
            element->*Next = std::move(following);
            element->*Previous = k > 0 ? at(k - 1) : nullptr;
            following = std::move(parked);
        }
        head = std::move(following);
        tail = count > 0 ? at(count - 1) : nullptr;
    }

    // Takes element, which is in this list, out; its own links stay as they were. Returns the
    // reference the list held.
    Ref<T> unlink(T* element) {
        T* before = element->*Previous;
        const Ref<T>& after = element->*Next;
        Ref<T> taken;
        if (before) {
            taken = std::move(before->*Next);
            before->*Next = after;
        } else {
            taken = std::move(head);
            head = after;
        }
        if (after) {
            after.get()->*Previous = before;
        } else {
            tail = before;
        }
        return taken;
    }

    Ref<T> unlinkAndClear(T* element) {
        Ref<T> taken = unlink(element);
        element->*Previous = nullptr;
        element->*Next = nullptr;
        return taken;
    }

    // The head, taken out with its links cleared; the list must not be empty.
    Ref<T> takeFront() {
        Ref<T> taken = std::move(head);
        head = std::move(taken.get()->*Next);
        taken.get()->*Previous = nullptr;
        if (head) {
            head.get()->*Previous = nullptr;
        } else {
            tail = nullptr;
        }
        return taken;
    }

    // Takes everything out, from the head, each element's links cleared.
    void clear() {
        while (head) {
            takeFront();
        }
    }
};

} // namespace lang
