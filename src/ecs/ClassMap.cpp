/*
 * Keeps the entries in one dense vector and, past twelve of them, a hash index from class to
 * position beside it. New entries go at the end and pass through indexAdded, which updates the key
 * bits and the index; a removal fills its gap with the last entry, so positions can change. Code
 * that alters the entries must keep bits, index and revision in step. The functions at the end
 * copy the contents out for access by name.
 */
#include "ecs/ClassMap.h"
#include "lang/Iterator.h"
#include "lang/Registration.h"

namespace ecs {

// The index holds positions, not addresses, so a copy of it fits the copied vector. The revision
// is not taken over: a new map starts at 0.
ClassMap::ClassMap(const ClassMap& other)
    : lang::Object(other)
    , h(other.h)
    , m_keyBits(other.m_keyBits) {
    if (other.m_index) {
        m_index = std::make_unique<std::unordered_map<const lang::Class*, size_t>>(*other.m_index);
    }
}

ClassMap& ClassMap::operator=(const ClassMap& other) {
    if (this != &other) {
        // The count goes on from this map's own value; copying other's could repeat a number that
        // a reader of this map has already seen.
        ++m_revision;
        h = other.h;
        m_keyBits = other.m_keyBits;
        m_index =
            other.m_index ? std::make_unique<std::unordered_map<const lang::Class*, size_t>>(*other.m_index) : nullptr;
    }
    return *this;
}

ClassMap::~ClassMap() = default;

lang::Dynamic ClassMap::get(const lang::Class& key) const {
    const lang::Dynamic* value = find(key);
    return value ? *value : lang::Dynamic();
}

void ClassMap::set(const lang::Class& key, lang::Dynamic value) {
    ++m_revision;
    size_t index = indexOf(key);
    if (index != kAbsent) {
        // A known key keeps its position, so bits and index stay as they are.
        h[index].value = std::move(value);
        return;
    }
    if (h.empty()) {
        h.reserve(4); // an entity's few components without growing step by step
    }
    h.emplace_back(&key, std::move(value));
    indexAdded(key);
}

void ClassMap::insertObject(const lang::Class& key, const lang::Ref<lang::Object>& object) {
    ++m_revision;
    if (h.empty()) {
        h.reserve(4);
    }
    h.emplace_back(&key, object);
    indexAdded(key);
}

// Relies on the new entry being the last one. Twelve entries are still searched linearly; the 13th
// builds the index from all of them, itself included, and later removals do not drop it.
void ClassMap::indexAdded(const lang::Class& key) {
    m_keyBits |= key.keyBit();
    if (m_index) {
        m_index->emplace(&key, h.size() - 1);
    } else if (h.size() > kLinearLimit) {
        m_index = std::make_unique<std::unordered_map<const lang::Class*, size_t>>();
        for (size_t i = 0; i < h.size(); ++i) {
            m_index->emplace(h[i].key, i);
        }
    }
}

bool ClassMap::remove(const lang::Class& key) {
    size_t index = indexOf(key);
    if (index == kAbsent) {
        return false;
    }
    ++m_revision;
    size_t last = h.size() - 1;
    // Removing position 1 of 4 moves entry 3 there and points its index record at 1; removing the
    // last entry needs no move.
    if (index != last) {
        h[index] = std::move(h[last]);
        if (m_index) {
            (*m_index)[h[index].key] = index;
        }
    }
    h.pop_back();
    // A class without a bit of its own has keyBit 0, which clears nothing.
    m_keyBits &= ~key.keyBit();
    if (m_index) {
        m_index->erase(&key);
    }
    return true;
}

std::string ClassMap::toString() const {
    std::string text = "{";
    for (size_t i = 0; i < h.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += h[i].key->name() + " => " + h[i].value.toString();
    }
    return text + "}";
}

} // namespace ecs

// By name, the iterators are walks over the entries taken at the call; h is read as a map from
// the classes' names.
namespace {

lang::Ref<lang::Iterator> keysByName(const ecs::ClassMap& map) {
    std::vector<lang::Dynamic> keys;
    for (auto walk = map.keys(); walk.hasNext();) {
        keys.push_back(lang::detail::toDynamic(walk.next()));
    }
    return lang::make<lang::Iterator>(std::move(keys));
}

lang::Ref<lang::Iterator> iteratorByName(const ecs::ClassMap& map) {
    std::vector<lang::Dynamic> values;
    for (auto walk = map.iterator(); walk.hasNext();) {
        values.push_back(walk.next());
    }
    return lang::make<lang::Iterator>(std::move(values));
}

lang::Ref<lang::StringMap> hByName(const ecs::ClassMap& map) {
    auto h = lang::make<lang::StringMap>();
    for (size_t i = 0; i < map.size(); ++i) {
        h->set(map.entryAt(i).key->name(), map.entryAt(i).value);
    }
    return h;
}

} // namespace

LANG_REGISTER(ecs::ClassMap, "ecs.ClassMap", lang::Object, [](auto& c) {
    using ecs::ClassMap;
    c.constructor()
        .template property<&hByName>("h")
        .template method<&ClassMap::get>("get")
        .template method<&ClassMap::set>("set")
        .template method<&ClassMap::exists>("exists")
        .template method<&ClassMap::remove>("remove")
        .template method<&keysByName>("keys")
        .template method<&iteratorByName>("iterator")
        .template method<&ClassMap::toString>("toString");
})
