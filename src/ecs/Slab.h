// ecs/Slab.h
#pragma once

#include <cstddef>

namespace ecs {

// Fixed-size blocks for the objects the framework makes and drops in numbers (entities, nodes,
// listener entries), carved in order from large chunks: objects made one after another lie one
// after another, so walks in creation order read memory in order. One free list per block size;
// chunks are kept for the life of the program. Single-threaded, as the whole framework is.
// Under AddressSanitizer it hands every block to the global allocator, which then still sees each
// object's use after free and each leak.
class Slab {
public:
    static void* allocate(size_t size);
    static void release(void* block, size_t size) noexcept;
};

} // namespace ecs

// In a class body: its objects (and those of derived classes) come from the slab.
#define ECS_SLAB_ALLOCATED                                                                                             \
    static void* operator new(size_t size) {                                                                           \
        return ::ecs::Slab::allocate(size);                                                                            \
    }                                                                                                                  \
    static void operator delete(void* block, size_t size) noexcept {                                                   \
        ::ecs::Slab::release(block, size);                                                                             \
    }
