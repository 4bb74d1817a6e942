#include "ecs/Slab.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

namespace ecs {

namespace {

constexpr size_t kGranule = 16;
constexpr size_t kLargest = 512;
constexpr size_t kChunk = 256 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    char* cursor = nullptr;
    char* end = nullptr;
};

struct Slabs {
    std::array<SizeClass, kLargest / kGranule + 1> classes;
    std::vector<std::unique_ptr<char[]>> chunks;
};

Slabs& slabs() {
    static Slabs* instance = new Slabs(); // never destroyed: objects may be released during exit
    return *instance;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kBypass = true;
#else
constexpr bool kBypass = false;
#endif

} // namespace

void* Slab::allocate(size_t size) {
    size_t rounded = (size + kGranule - 1) / kGranule * kGranule;
    if (kBypass || rounded > kLargest) {
        return ::operator new(size);
    }
    Slabs& all = slabs();
    SizeClass& sizeClass = all.classes[rounded / kGranule];
    if (FreeBlock* block = sizeClass.free) {
        sizeClass.free = block->next;
        return block;
    }
    if (sizeClass.cursor + rounded > sizeClass.end) {
        all.chunks.emplace_back(new char[kChunk]);
        sizeClass.cursor = all.chunks.back().get();
        sizeClass.end = sizeClass.cursor + kChunk;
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
    SizeClass& sizeClass = slabs().classes[rounded / kGranule];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = sizeClass.free;
    sizeClass.free = freed;
}

} // namespace ecs
