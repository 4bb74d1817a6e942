// lang/Object.h
#pragma once

#include <cstdint>
#include <string>

namespace lang {

class Class;

// Root of every class of the system. The reference count lives in the object so that
// a method can hand out Ref<T>(this); the program is single-threaded, so it is not atomic.
class Object {
public:
    Object() = default;
    Object(const Object&)
        : m_refCount(0) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    static const Class& staticClass();
    virtual const Class& getClass() const;
    virtual std::string toString() const;

    void retain() const { ++m_refCount; }
    void release() const {
        if (--m_refCount == 0) {
            delete this;
        }
    }
    int32_t refCount() const { return m_refCount; }

private:
    mutable int32_t m_refCount = 0;
};

} // namespace lang
