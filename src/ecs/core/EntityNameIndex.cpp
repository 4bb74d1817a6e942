/*
 * Finds entities by name through two tables: hand-given names by their text, automatic ones by
 * their number, so that storing an automatic name need not spell it. Automatic entities at first
 * only queue in `m_arrivals`, each knowing its place there; the first question that needs numbers
 * moves them into `m_numbered`, where later ones go directly.
 */
#include "ecs/core/EntityNameIndex.h"

#include "ecs/core/Entity.h"

namespace ecs::core {

Entity* EntityNameIndex::find(const std::string& name) const {
    if (!m_named.empty()) {
        if (auto found = m_named.find(name); found != m_named.end()) {
            return found->second;
        }
    }
    std::optional<int32_t> number = Entity::automaticNumberOf(name);
    if (!number) {
        return nullptr;
    }
    index();
    return m_numbered.get(*number);
}

bool EntityNameIndex::holdsNameOtherwise(const Entity& entity) const {
    if (!entity.hasAutomaticName()) {
        return find(entity.get_name()) != nullptr;
    }
    // Only a name given by hand can stand under the automatic spelling in the named table; and
    // while no counter value was given twice, only the entity itself can hold its own.
    if (m_namedAutomatically > 0 && m_named.count(entity.get_name()) > 0) {
        return true;
    }
    // With no number given twice, checking the entity's own entry is enough, and the queue need
    // not be indexed.
    if (!Entity::numbersRepeat()) {
        return hasArrival(entity) || (m_indexed && m_numbered.get(entity.automaticNumber()) == &entity);
    }
    index();
    return m_numbered.has(entity.automaticNumber());
}

void EntityNameIndex::insertNameOtherwise(Entity* entity) {
    if (entity->hasAutomaticName()) {
        if (m_indexed) {
            m_numbered.set(entity->automaticNumber(), entity);
        } else {
            entity->m_nameSlot = m_arrivals.size();
            m_arrivals.push_back(entity);
        }
        return;
    }
    // An existing entry wins over the newcomer, and the counter rises only for a name really
    // entered that reads like an automatic one.
    if (m_named.emplace(entity->get_name(), entity).second && Entity::automaticNumberOf(entity->get_name())) {
        ++m_namedAutomatically;
    }
}

void EntityNameIndex::eraseArrival(Entity& entity) {
    m_arrivals[entity.m_nameSlot] = nullptr;
    // Compacted once half of it is gaps, so leaving stays constant time on average.
    if (++m_gaps * 2 > m_arrivals.size() && m_arrivals.size() >= 64) {
        size_t kept = 0;
        for (Entity* arrival : m_arrivals) {
            if (arrival) {
                arrival->m_nameSlot = kept;
                m_arrivals[kept++] = arrival;
            }
        }
        m_arrivals.resize(kept);
        m_gaps = 0;
    }
}

void EntityNameIndex::eraseNameOtherwise(Entity& entity) {
    if (!m_indexed && hasArrival(entity)) {
        if (entity.hasAutomaticName() && m_namedAutomatically == 0) {
            eraseArrival(entity);
            return;
        }
        // Renamed unheard, it leaves its entry behind: indexed now, while it is surely alive.
        index();
    }
    erase(entity.get_name());
}

void EntityNameIndex::erase(const std::string& name) {
    std::optional<int32_t> number = Entity::automaticNumberOf(name);
    if (m_named.erase(name) > 0) {
        if (number) {
            --m_namedAutomatically;
        }
    } else if (number) {
        index();
        m_numbered.remove(*number);
    }
}

void EntityNameIndex::assign(const std::string& name, Entity* entity) {
    std::optional<int32_t> number = Entity::automaticNumberOf(name);
    if (number) {
        // Drops a numbered holder of the same name, so that the name is not listed twice by
        // entries().
        index();
        m_numbered.remove(*number);
    }
    if (m_named.insert_or_assign(name, entity).second && number) {
        ++m_namedAutomatically;
    }
}

std::vector<std::pair<std::string, Entity*>> EntityNameIndex::entries() const {
    index();
    std::vector<std::pair<std::string, Entity*>> all(m_named.begin(), m_named.end());
    m_numbered.forEach(
        [&](int32_t number, Entity* entity) { all.emplace_back(Entity::automaticName(number), entity); });
    return all;
}

// Happens once: `m_indexed` is not reset here, and the emptied queue gets no further arrivals from
// insertNameOtherwise.
void EntityNameIndex::index() const {
    if (m_indexed) {
        return;
    }
    m_indexed = true;
    for (Entity* arrival : m_arrivals) {
        if (arrival) {
            m_numbered.set(arrival->automaticNumber(), arrival);
        }
    }
    m_arrivals = {};
    m_gaps = 0;
}

} // namespace ecs::core
