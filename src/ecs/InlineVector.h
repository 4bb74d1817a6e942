// ecs/InlineVector.h
#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include "ecs/SlabAllocator.h"

namespace ecs {

// A vector whose first N elements live inside it, so that a small one (an entity's few components)
// allocates nothing; once it outgrows that, all its elements move to one block from a slab.
template <class T, size_t N>
class InlineVector {
public:
    InlineVector() = default;
    InlineVector(const InlineVector& other) { append(other); }
    // On self-assignment clear would destroy the source, hence the test. A block already grown is
    // kept for the new elements.
    InlineVector& operator=(const InlineVector& other) {
        if (this != &other) {
            clear();
            append(other);
        }
        return *this;
    }
    ~InlineVector() {
        clear();
        releaseBlock();
    }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T& operator[](size_t index) { return data()[index]; }
    const T& operator[](size_t index) const { return data()[index]; }
    T& back() { return data()[m_size - 1]; }
    T* begin() { return data(); }
    T* end() { return data() + m_size; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + m_size; }

    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (m_size == m_capacity) {
            grow();
        }
        // The size rises only after the constructor returns, so one that throws adds nothing to
        // the count.
        T* slot = new (data() + m_size) T(std::forward<Args>(args)...);
        ++m_size;
        return *slot;
    }
    // Needs a non-empty vector: at size 0 the count would wrap round.
    void pop_back() { data()[--m_size].~T(); }
    void clear() {
        while (m_size > 0) {
            pop_back();
        }
    }

private:
    T* data() { return m_block ? m_block : std::launder(reinterpret_cast<T*>(m_inline)); }
    const T* data() const { return m_block ? m_block : std::launder(reinterpret_cast<const T*>(m_inline)); }

    void append(const InlineVector& other) {
        for (const T& element : other) {
            emplace_back(element);
        }
    }
    // Doubles the room: with N = 4, the fifth element moves all to a block of 8, the ninth to one
    // of 16. Pointers and references to elements do not survive the move.
    void grow() {
        const size_t capacity = m_capacity * 2;
        T* block = SlabAllocator<T>().allocate(capacity);
        T* old = data();
        for (size_t i = 0; i < m_size; ++i) {
            new (block + i) T(std::move(old[i]));
            old[i].~T();
        }
        // Must precede the change of m_capacity, because the slab picks the free list by the size
        // given back. On the first growth there is no block and nothing happens.
        releaseBlock();
        m_block = block;
        m_capacity = capacity;
    }
    void releaseBlock() {
        if (m_block) {
            SlabAllocator<T>().deallocate(m_block, m_capacity);
            m_block = nullptr;
        }
    }

    // Raw bytes, so no T exists here until emplace_back constructs one.
    alignas(T) unsigned char m_inline[N * sizeof(T)];
    T* m_block = nullptr; // once grown
    size_t m_size = 0;
    size_t m_capacity = N;
};

} // namespace ecs
