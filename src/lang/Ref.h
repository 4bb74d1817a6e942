// lang/Ref.h
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace lang {

// Owning handle to an Object-derived value. Copy is an increment; the count is intrusive,
// so Ref<T>(this) inside a method refers to the same count as every other Ref. Adopting a raw
// pointer is always spelled out, because the address of a member or a local must never be adopted.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(T* ptr)
        : m_ptr(ptr) {
        retain();
    }
    Ref(const Ref& other)
        : m_ptr(other.m_ptr) {
        retain();
    }
    Ref(Ref&& other) noexcept
        : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : m_ptr(other.get()) {
        retain();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(Ref<U>&& other)
    noexcept
        : m_ptr(other.leak()) {}
    ~Ref() { releasePtr(m_ptr); }

    Ref& operator=(const Ref& other) {
        T* old = m_ptr;
        m_ptr = other.m_ptr;
        retain();
        releasePtr(old);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            T* old = std::exchange(m_ptr, std::exchange(other.m_ptr, nullptr));
            releasePtr(old);
        }
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        releasePtr(std::exchange(m_ptr, nullptr));
        return *this;
    }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }

    // Hands the reference to the caller without releasing it.
    T* leak() { return std::exchange(m_ptr, nullptr); }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return m_ptr == other.get();
    }
    bool operator==(std::nullptr_t) const { return m_ptr == nullptr; }
    bool operator==(const T* other) const { return m_ptr == other; }

private:
    void retain() const {
        if (m_ptr) {
            m_ptr->retain();
        }
    }
    static void releasePtr(T* ptr) {
        if (ptr) {
            ptr->release();
        }
    }

    T* m_ptr = nullptr;
};

template <class T, class... Args>
Ref<T> make(Args&&... args) {
    return Ref<T>(new T(std::forward<Args>(args)...));
}

// Holds self across a call that may drop every other reference to it (a listener can take the
// caller out of its owner). An object that no Ref owns (a member, a local, or one whose destructor
// is running) is its owner's care: holding it would end in freeing what was never ours to free.
template <class T>
Ref<T> keepAlive(T* self) {
    return self && self->refCount() > 0 ? Ref<T>(self) : Ref<T>();
}

// For a value known to be of class T (checked by the caller).
template <class T, class U>
Ref<T> staticRefCast(const Ref<U>& ref) {
    return Ref<T>(static_cast<T*>(ref.get()));
}

} // namespace lang

template <class T>
struct std::hash<lang::Ref<T>> {
    size_t operator()(const lang::Ref<T>& ref) const noexcept { return std::hash<T*>()(ref.get()); }
};
