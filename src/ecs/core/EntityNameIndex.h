// ecs/core/EntityNameIndex.h
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>
#include "ecs/core/Entity.h"
#include "ecs/core/ProbeMap.h"

namespace ecs::core {

// The engine's map from name to entity. It behaves as one map keyed by the name string, but an
// entity that joins under its automatic name is kept by its counter value, so that its name is
// neither spelled nor hashed: until a name of the automatic spelling is looked up, such entities
// are only listed in order of arrival, each knowing its place. A name has at most one entry.
// Entities are not owned.
class EntityNameIndex {
public:
    Entity* find(const std::string& name) const;
    // Whether the entity's current name has an entry (for whichever entity).
    bool holdsNameOf(const Entity& entity) const {
        // Mostly an automatic name that no other entry can stand under: only its own arrival can.
        return onlyArrivals(entity) ? hasArrival(entity) : holdsNameOtherwise(entity);
    }
    // Enters the entity under its current name, which must be free.
    void insertNameOf(Entity* entity) {
        if (onlyArrivals(*entity)) {
            entity->m_nameSlot = m_arrivals.size();
            m_arrivals.push_back(entity);
        } else {
            insertNameOtherwise(entity);
        }
    }
    // Drops the entry under the entity's current name, for whichever entity it is.
    void eraseNameOf(Entity& entity) {
        if (onlyArrivals(entity) && hasArrival(entity)) {
            eraseArrival(entity);
        } else {
            eraseNameOtherwise(entity);
        }
    }
    void erase(const std::string& name);
    // The entry under the name becomes the entity, whichever held it before.
    void assign(const std::string& name, Entity* entity);
    bool empty() const { return size() == 0; }
    size_t size() const { return m_named.size() + m_numbered.size() + m_arrivals.size() - m_gaps; }
    // Every entry, each name spelled out, in no particular order.
    std::vector<std::pair<std::string, Entity*>> entries() const;

private:
    // From now on entries under automatic names are found by their counter value.
    void index() const;
    bool hasArrival(const Entity& entity) const {
        return entity.m_nameSlot < m_arrivals.size() && m_arrivals[entity.m_nameSlot] == &entity;
    }
    // An automatic name while nothing but arrivals can stand under one.
    bool onlyArrivals(const Entity& entity) const {
        return entity.hasAutomaticName() && !m_indexed && m_namedAutomatically == 0 && !Entity::numbersRepeat();
    }
    void eraseArrival(Entity& entity);
    bool holdsNameOtherwise(const Entity& entity) const;
    void insertNameOtherwise(Entity* entity);
    void eraseNameOtherwise(Entity& entity);

    std::unordered_map<std::string, Entity*> m_named;
    size_t m_namedAutomatically = 0; // keys of m_named spelled like an automatic name
    mutable ProbeMap<int32_t, Entity> m_numbered;
    mutable std::vector<Entity*> m_arrivals; // until indexed; null where one left
    mutable size_t m_gaps = 0;
    mutable bool m_indexed = false;
};

} // namespace ecs::core
