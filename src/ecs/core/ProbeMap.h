// ecs/core/ProbeMap.h
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace ecs::core {

// A map from a small key (an object's identity, a number) to a non-null pointer: open addressing
// with linear probing, so that keys coming and going allocate nothing once the table has grown.
// Nothing is owned; a slot is free when its value is null.
template <class Key, class Value>
class ProbeMap {
public:
    Value* get(Key key) const {
        if (m_slots.empty()) {
            return nullptr;
        }
        for (size_t i = hash(key) & m_mask;; i = (i + 1) & m_mask) {
            if (!m_slots[i].value) {
                return nullptr;
            }
            if (m_slots[i].key == key) {
                return m_slots[i].value;
            }
        }
    }
    bool has(Key key) const { return get(key) != nullptr; }
    size_t size() const { return m_count; }
    template <class F>
    void forEach(F each) const {
        for (const Slot& slot : m_slots) {
            if (slot.value) {
                each(slot.key, slot.value);
            }
        }
    }

    void set(Key key, Value* value) {
        assert(value && "a null value would free the slot");
        if ((m_count + 1) * 10 > m_slots.size() * 7) {
            grow();
        }
        size_t i = hash(key) & m_mask;
        while (m_slots[i].value && m_slots[i].key != key) {
            i = (i + 1) & m_mask;
        }
        if (!m_slots[i].value) {
            ++m_count;
        }
        m_slots[i] = {key, value};
    }

    bool remove(Key key) { return take(key) != nullptr; }

    // Removes the key's entry and returns its value, or null when there is none.
    Value* take(Key key) {
        if (m_slots.empty()) {
            return nullptr;
        }
        size_t i = hash(key) & m_mask;
        while (m_slots[i].key != key || !m_slots[i].value) {
            if (!m_slots[i].value) {
                return nullptr;
            }
            i = (i + 1) & m_mask;
        }
        Value* taken = m_slots[i].value;
        // Shift later members of the probe run back, so lookups need no tombstones.
        for (size_t j = (i + 1) & m_mask; m_slots[j].value; j = (j + 1) & m_mask) {
            size_t home = hash(m_slots[j].key) & m_mask;
            bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
            if (!stays) {
                m_slots[i] = m_slots[j];
                i = j;
            }
        }
        m_slots[i] = {};
        --m_count;
        return taken;
    }

private:
    struct Slot {
        Key key{};
        Value* value = nullptr;
    };

    static size_t hash(Key key) {
        uint64_t x;
        if constexpr (std::is_pointer_v<Key>) {
            x = reinterpret_cast<uintptr_t>(key);
        } else {
            x = static_cast<uint64_t>(static_cast<std::make_unsigned_t<Key>>(key));
        }
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdULL;
        x ^= x >> 33;
        return static_cast<size_t>(x);
    }

    void grow() {
        std::vector<Slot> old = std::move(m_slots);
        m_slots.assign(old.empty() ? 16 : old.size() * 2, Slot{});
        m_mask = m_slots.size() - 1;
        m_count = 0;
        for (const Slot& slot : old) {
            if (slot.value) {
                set(slot.key, slot.value);
            }
        }
    }

    std::vector<Slot> m_slots;
    size_t m_mask = 0;
    size_t m_count = 0;
};

} // namespace ecs::core
