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

} // namespace ecs
