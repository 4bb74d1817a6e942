// ecs/ListLinks.h
#pragma once

#include <utility>
#include "lang/Ref.h"

namespace ecs {

// Drops an owning `next` link without recursing through the destructors of a long chain:
// the links of elements that die here are taken out one at a time. Elements that something
// else still holds keep their own links.
template <class T>
void releaseChain(lang::Ref<T>& next) {
    lang::Ref<T> link = std::move(next);
    while (link && link->refCount() == 1) {
        lang::Ref<T> following = std::move(link->next);
        link = std::move(following);
    }
}

// Keeps self alive across a call that may drop every other reference to it (a listener can
// remove the caller's owner). An object that no Ref owns (a member, a local) is its owner's care.
template <class T>
lang::Ref<T> keepAlive(T* self) {
    return self->refCount() > 0 ? lang::Ref<T>(self) : lang::Ref<T>();
}

} // namespace ecs
