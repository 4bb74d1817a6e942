// ecs/core/EntityNodeMap.h
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ecs::core {

class Entity;
class Node;

// A family's map from entity identity to its node: open addressing with linear probing, so that
// entities coming and going allocate nothing once the table has grown. Neither side is owned.
class EntityNodeMap {
public:
    Node* get(const Entity* key) const {
        if (m_slots.empty()) {
            return nullptr;
        }
        // Starts at the key's home slot and wraps round through the mask. The first free slot
        // proves the key absent, as set would have used it.
        for (size_t i = hash(key) & m_mask;; i = (i + 1) & m_mask) {
            if (m_slots[i].key == key) {
                return m_slots[i].value;
            }
            if (!m_slots[i].key) {
                return nullptr;
            }
        }
    }
    bool has(const Entity* key) const { return get(key) != nullptr; }
    size_t size() const { return m_count; }

    void set(const Entity* key, Node* value) {
        // Grows before slots pass 70% full, so a free slot always ends a probe. With 16 slots the
        // 11th key fits (110 <= 112) and the 12th doubles the table (120 > 112).
        if ((m_count + 1) * 10 > m_slots.size() * 7) {
            grow();
        }
        size_t i = hash(key) & m_mask;
        while (m_slots[i].key && m_slots[i].key != key) {
            i = (i + 1) & m_mask;
        }
        if (!m_slots[i].key) {
            ++m_count;
        }
        m_slots[i] = {key, value};
    }

    bool remove(const Entity* key) {
        if (m_slots.empty()) {
            return false;
        }
        size_t i = hash(key) & m_mask;
        while (m_slots[i].key != key) {
            if (!m_slots[i].key) {
                return false;
            }
            i = (i + 1) & m_mask;
        }
        // Shift later members of the probe run back, so lookups need no tombstones.
        for (size_t j = (i + 1) & m_mask; m_slots[j].key; j = (j + 1) & m_mask) {
            size_t home = hash(m_slots[j].key) & m_mask;
            // An entry may fill the hole unless its home lies cyclically after i and up to j. With
            // 16 slots, hole 15 and j 0, home 15 moves back and home 0 stays.
            bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
            if (!stays) {
                m_slots[i] = m_slots[j];
                i = j;
            }
        }
        m_slots[i] = {};
        --m_count;
        return true;
    }

private:
    struct Slot {
        const Entity* key = nullptr;
        Node* value = nullptr;
    };

    // The mask keeps only low bits, which aligned addresses share, so higher bits are mixed down
    // first.
    static size_t hash(const Entity* key) {
        uint64_t x = reinterpret_cast<uintptr_t>(key);
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdULL;
        x ^= x >> 33;
        return static_cast<size_t>(x);
    }

    void grow() {
        std::vector<Slot> old = std::move(m_slots);
        // The size stays a power of two, which the mask needs.
        m_slots.assign(old.empty() ? 16 : old.size() * 2, Slot{});
        m_mask = m_slots.size() - 1;
        // set counts each entry again as it is rehashed.
        m_count = 0;
        for (const Slot& slot : old) {
            if (slot.key) {
                set(slot.key, slot.value);
            }
        }
    }

    std::vector<Slot> m_slots;
    size_t m_mask = 0;
    size_t m_count = 0;
};

} // namespace ecs::core
