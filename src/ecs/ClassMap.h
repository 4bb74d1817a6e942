// ecs/ClassMap.h
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>
#include "ecs/SlabAllocator.h"
#include "lang/Dynamic.h"
#include "lang/Registration.h"

namespace ecs {

// A map from a class to a value, keyed by the class's dotted name. The registry holds one Class
// per name, so the interned Class is the key: no string is hashed. Small maps (an entity's
// components) are searched linearly; larger ones get a hash index.
class ClassMap final : public lang::Object {
    LANG_CLASS(ClassMap)

    struct Entry {
        const lang::Class* key;
        lang::Dynamic value;
    };

    // Walks the keys or the values, in no particular order.
    class KeyIterator {
    public:
        explicit KeyIterator(const ClassMap& map)
            : m_map(&map) {}
        bool hasNext() const { return m_index < m_map->h.size(); }
        const lang::Class* next() { return m_map->h[m_index++].key; }

    private:
        const ClassMap* m_map;
        size_t m_index = 0;
    };
    class ValueIterator {
    public:
        explicit ValueIterator(const ClassMap& map)
            : m_map(&map) {}
        bool hasNext() const { return m_index < m_map->h.size(); }
        const lang::Dynamic& next() { return m_map->h[m_index++].value; }

    private:
        const ClassMap* m_map;
        size_t m_index = 0;
    };

    ClassMap() = default;
    ClassMap(const ClassMap& other);
    ClassMap& operator=(const ClassMap& other);
    ~ClassMap() override;

    // Null when the key is absent.
    lang::Dynamic get(const lang::Class& key) const;
    void set(const lang::Class& key, lang::Dynamic value);
    bool exists(const lang::Class& key) const { return indexOf(key) != kAbsent; }
    // As set with an object, for a key the caller knows is absent: no search, no value moved about.
    void insertObject(const lang::Class& key, const lang::Ref<lang::Object>& object);
    bool remove(const lang::Class& key);
    KeyIterator keys() const { return KeyIterator(*this); }
    ValueIterator iterator() const { return ValueIterator(*this); }
    std::string toString() const override;

    // The stored value without a copy, or null when absent.
    const lang::Dynamic* find(const lang::Class& key) const {
        size_t index = indexOf(key);
        return index == kAbsent ? nullptr : &h[index].value;
    }
    size_t size() const { return h.size(); }
    const Entry& entryAt(size_t index) const { return h[index]; }
    // The keyBit of every key: a class with a bit of its own is a key exactly when its bit is set.
    uint64_t keyBits() const { return m_keyBits; }
    // Changes with every set, remove and assignment, so that what was derived from the entries
    // can tell it is out of date.
    uint32_t revision() const { return m_revision; }

private:
    static constexpr size_t kAbsent = static_cast<size_t>(-1);
    static constexpr size_t kLinearLimit = 12;

    // Takes the entry just appended into the key bits and the hash index.
    void indexAdded(const lang::Class& key);
    size_t indexOf(const lang::Class& key) const {
        if (!m_index) {
            for (size_t i = 0; i < h.size(); ++i) {
                if (h[i].key == &key) {
                    return i;
                }
            }
            return kAbsent;
        }
        auto found = m_index->find(&key);
        return found == m_index->end() ? kAbsent : found->second;
    }

    std::vector<Entry, SlabAllocator<Entry>> h;                              // the entries, in no particular order
    std::unique_ptr<std::unordered_map<const lang::Class*, size_t>> m_index; // made when the map grows large
    uint64_t m_keyBits = 0;
    uint32_t m_revision = 0;
};

} // namespace ecs
