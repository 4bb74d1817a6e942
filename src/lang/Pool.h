// lang/Pool.h
#pragma once

#include <vector>
#include "lang/Ref.h"

namespace lang {

// Recycles objects that are made and dropped in numbers: a free stack, and a cache stack of
// objects that were let go while something may still stand on them (a walk in progress). The
// pool owns every stacked object through a Ref; it clears nothing itself, the user says how.
template <class T>
class Pool {
public:
    Pool() = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    // Top first, as they would be taken.
    ~Pool() {
        while (!m_cache.empty()) {
            m_cache.pop_back();
        }
        m_top = nullptr;
        while (!m_free.empty()) {
            m_free.pop_back();
        }
    }

    // The top of the free stack, or null when it is empty.
    Ref<T> take() {
        Ref<T> taken = std::move(m_top);
        if (!m_free.empty()) {
            m_top = std::move(m_free.back());
            m_free.pop_back();
        }
        return taken;
    }

    void put(Ref<T> object) {
        if (m_top) {
            m_free.push_back(std::move(m_top));
        }
        m_top = std::move(object);
    }
    void hold(Ref<T> object) { m_cache.push_back(std::move(object)); }

    // Moves every cached object onto the free stack, passing each through reset on the way: the
    // one cached first is then taken first.
    template <class Reset>
    void releaseCache(Reset reset) {
        while (!m_cache.empty()) {
            Ref<T> object = std::move(m_cache.back());
            m_cache.pop_back();
            reset(*object);
            put(std::move(object));
        }
    }

    template <class Visit>
    void forEachCached(Visit visit) const {
        for (const Ref<T>& object : m_cache) {
            visit(*object);
        }
    }

private:
    // The top of the free stack is kept apart, so a pool that holds one object (a signal's
    // pool mostly does) allocates no array.
    Ref<T> m_top;
    std::vector<Ref<T>> m_free;
    std::vector<Ref<T>> m_cache;
};

} // namespace lang
