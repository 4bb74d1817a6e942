// ecs/core/EntityNameIndex.h
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>
#include "ecs/core/ProbeMap.h"

namespace ecs::core {

class Entity;

// The engine's map from name to entity. It behaves as one map keyed by the name string, but an
// entity that joins under its automatic name is kept under its counter value, so that name is
// neither spelled nor hashed. A name has at most one entry, in one of the two tables. Entities
// are not owned.
class EntityNameIndex {
public:
    Entity* find(const std::string& name) const;
    // Whether the entity's current name has an entry (for whichever entity).
    bool holdsNameOf(const Entity& entity) const;
    // Enters the entity under its current name, which must be free.
    void insertNameOf(Entity* entity);
    // Drops the entry under the entity's current name, for whichever entity it is.
    void eraseNameOf(const Entity& entity);
    void erase(const std::string& name);
    // The entry under the name becomes the entity, whichever held it before.
    void assign(const std::string& name, Entity* entity);
    bool empty() const { return m_named.empty() && m_numbered.size() == 0; }
    size_t size() const { return m_named.size() + m_numbered.size(); }
    // Every entry, each name spelled out, in no particular order.
    std::vector<std::pair<std::string, Entity*>> entries() const;

private:
    std::unordered_map<std::string, Entity*> m_named;
    ProbeMap<int32_t, Entity> m_numbered; // entered under their automatic names, by counter value
    size_t m_namedAutomatically = 0;      // keys of m_named spelled like an automatic name
};

} // namespace ecs::core
