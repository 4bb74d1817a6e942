// Replaces the global operator new of the test program so that a test can count allocations.
#include "CountingNew.h"

#include <cstdlib>
#include <new>

namespace {
// Off except while an AllocationCounter is counting, so allocations made elsewhere in the test
// program do not enter the count.
bool s_counting = false;
size_t s_count = 0;

void* allocate(size_t size) {
    if (s_counting) {
        ++s_count;
    }
    // malloc may return null for size 0, which would look like a failure, so at least one byte is
    // requested.
    return std::malloc(size ? size : 1);
}
} // namespace

void* operator new(size_t size) {
    if (void* p = allocate(size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    // Goes through the single-object form, so an array counts once and failure throws there.
    return operator new(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    // The size is not needed, because all these forms of new take their memory from malloc.
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace counting_new {

AllocationCounter::AllocationCounter() {
    // The count is shared and restarts here, so a counter created inside another's lifetime would
    // wipe the outer one's count.
    s_count = 0;
    s_counting = true;
}

AllocationCounter::~AllocationCounter() {
    s_counting = false;
}

size_t AllocationCounter::count() const {
    return s_count;
}

} // namespace counting_new
