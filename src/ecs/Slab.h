// ecs/Slab.h
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace ecs {

// Fixed-size blocks for the objects the framework and the game make and drop in numbers
// (entities, nodes, components, listener entries). Every class that says ECS_SLAB_ALLOCATED has a
// slab of its own, carved in order from chunks that serve that class alone: objects of one class
// made one after another lie one after another, so walks in creation order read memory in order,
// whatever else was made in between. One free list per block size (a derived class without the
// macro shares its base's slab, by size); chunks are kept for the life of the program.
// Single-threaded, as the whole framework is. Under AddressSanitizer every block comes from the
// global allocator, which then still sees each object's use after free and each leak.
class Slab {
public:
    Slab() = default;
    Slab(const Slab&) = delete;
    Slab& operator=(const Slab&) = delete;

    void* allocate(size_t size);
    void release(void* block, size_t size) noexcept;

private:
    static constexpr size_t kGranule = 16;
    static constexpr size_t kLargest = 1024;

    struct FreeBlock {
        FreeBlock* next;
    };
    struct SizeClass {
        FreeBlock* free = nullptr;
        char* cursor = nullptr;
        char* end = nullptr;
        size_t nextChunk = 0; // bytes of the next chunk: small at first, doubling
    };

    void* carve(SizeClass& sizeClass, size_t rounded);

    std::array<SizeClass, kLargest / kGranule + 1> m_classes;
    std::vector<void*> m_chunks;
};

} // namespace ecs

// In a class body: its objects (and those of derived classes that do not say it again) come from
// the class's own slab. The slab is never destroyed: objects may be released during exit.
#define ECS_SLAB_ALLOCATED                                                                                             \
    static ::ecs::Slab& slabOfClass() {                                                                                \
        static ::ecs::Slab* slab = new ::ecs::Slab();                                                                  \
        return *slab;                                                                                                  \
    }                                                                                                                  \
    static void* operator new(size_t size) {                                                                           \
        return slabOfClass().allocate(size);                                                                           \
    }                                                                                                                  \
    static void operator delete(void* block, size_t size) noexcept {                                                   \
        slabOfClass().release(block, size);                                                                            \
    }
