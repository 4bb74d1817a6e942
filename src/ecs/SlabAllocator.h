// ecs/SlabAllocator.h
#pragma once

#include <cstddef>
#include "ecs/Slab.h"

namespace ecs {

// A standard allocator over a slab of its own, for the small arrays that objects made in numbers carry
// (an entity's component map), so that they cost no trip to the global allocator.
template <class T>
class SlabAllocator {
public:
    using value_type = T;

    SlabAllocator() = default;
    template <class U>
    SlabAllocator(const SlabAllocator<U>&) {}

    T* allocate(size_t count) { return static_cast<T*>(slab().allocate(count * sizeof(T))); }
    void deallocate(T* block, size_t count) noexcept { slab().release(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const SlabAllocator<U>&) const {
        return true;
    }

private:
    // One slab per element type, never destroyed: arrays may be released during exit.
    static Slab& slab() {
        static Slab* s_slab = new Slab();
        return *s_slab;
    }
};

} // namespace ecs
