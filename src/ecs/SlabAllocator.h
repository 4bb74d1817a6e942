// ecs/SlabAllocator.h
#pragma once

#include <cstddef>
#include "ecs/Slab.h"

namespace ecs {

// A standard allocator over the slab, for the small arrays that objects made in numbers carry
// (an entity's component map), so that they cost no trip to the global allocator.
template <class T>
class SlabAllocator {
public:
    using value_type = T;

    SlabAllocator() = default;
    template <class U>
    SlabAllocator(const SlabAllocator<U>&) {}

    T* allocate(size_t count) { return static_cast<T*>(Slab::allocate(count * sizeof(T))); }
    void deallocate(T* block, size_t count) noexcept { Slab::release(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const SlabAllocator<U>&) const {
        return true;
    }
};

} // namespace ecs
