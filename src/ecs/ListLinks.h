// ecs/ListLinks.h
#pragma once

#include "lang/Ref.h"

namespace ecs {

// Keeps self alive across a call that may drop every other reference to it (a listener can
// remove the caller's owner). An object that no Ref owns (a member, a local) is its owner's care.
template <class T>
lang::Ref<T> keepAlive(T* self) {
    return self->refCount() > 0 ? lang::Ref<T>(self) : lang::Ref<T>();
}

} // namespace ecs
