#include "ecs/Slab.h"

#include <algorithm>
#include <new>
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace ecs {

namespace {

constexpr size_t kFirstChunk = 4 * 1024;
constexpr size_t kLargestChunk = 2 * 1024 * 1024;
constexpr std::align_val_t kChunkAlignment{64}; // blocks of 64 bytes and multiples start on a cache line

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kBypass = true;
#else
constexpr bool kBypass = false;
#endif

// A chunk of the largest size is one huge page where the system has them: the walks of a frame
// over many objects then miss the TLB once per 2 MiB, not once per 4 KiB page.
void* newChunk(size_t bytes) {
    if (bytes < kLargestChunk) {
        return ::operator new(bytes, kChunkAlignment);
    }
    void* chunk = ::operator new (bytes, std::align_val_t{kLargestChunk});
#if defined(__linux__)
    madvise(chunk, bytes, MADV_HUGEPAGE); // only a hint: refused, the chunk keeps small pages
#endif
    return chunk;
}

} // namespace

void* Slab::allocate(size_t size) {
    size_t rounded = (size + kGranule - 1) / kGranule * kGranule;
    if (kBypass || rounded > kLargest) {
        return ::operator new(size);
    }
    SizeClass& sizeClass = m_classes[rounded / kGranule];
    if (FreeBlock* block = sizeClass.free) {
        sizeClass.free = block->next;
        return block;
    }
    return carve(sizeClass, rounded);
}

void* Slab::carve(SizeClass& sizeClass, size_t rounded) {
    if (static_cast<size_t>(sizeClass.end - sizeClass.cursor) < rounded) {
        size_t bytes = std::max(sizeClass.nextChunk, std::max(kFirstChunk, rounded));
        sizeClass.nextChunk = std::min(bytes * 2, kLargestChunk);
        void* chunk = newChunk(bytes);
        m_chunks.push_back(chunk);
        sizeClass.cursor = static_cast<char*>(chunk);
        sizeClass.end = sizeClass.cursor + bytes / rounded * rounded;
    }
    void* block = sizeClass.cursor;
    sizeClass.cursor += rounded;
    return block;
}

void Slab::release(void* block, size_t size) noexcept {
    size_t rounded = (size + kGranule - 1) / kGranule * kGranule;
    if (kBypass || rounded > kLargest) {
        ::operator delete(block);
        return;
    }
    SizeClass& sizeClass = m_classes[rounded / kGranule];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = sizeClass.free;
    sizeClass.free = freed;
}

} // namespace ecs
