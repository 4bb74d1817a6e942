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
    return number ? m_numbered.get(*number) : nullptr;
}

bool EntityNameIndex::holdsNameOf(const Entity& entity) const {
    if (!entity.hasAutomaticName()) {
        return find(entity.get_name()) != nullptr;
    }
    // Only a name given by hand can stand under the automatic spelling in the named table.
    return m_numbered.has(entity.automaticNumber()) ||
           (m_namedAutomatically > 0 && m_named.count(entity.get_name()) > 0);
}

void EntityNameIndex::insertNameOf(Entity* entity) {
    if (entity->hasAutomaticName()) {
        m_numbered.set(entity->automaticNumber(), entity);
        return;
    }
    if (m_named.emplace(entity->get_name(), entity).second && Entity::automaticNumberOf(entity->get_name())) {
        ++m_namedAutomatically;
    }
}

void EntityNameIndex::eraseNameOf(const Entity& entity) {
    if (entity.hasAutomaticName() && m_namedAutomatically == 0) {
        m_numbered.remove(entity.automaticNumber());
        return;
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
        m_numbered.remove(*number);
    }
}

void EntityNameIndex::assign(const std::string& name, Entity* entity) {
    std::optional<int32_t> number = Entity::automaticNumberOf(name);
    if (number) {
        m_numbered.remove(*number);
    }
    if (m_named.insert_or_assign(name, entity).second && number) {
        ++m_namedAutomatically;
    }
}

std::vector<std::pair<std::string, Entity*>> EntityNameIndex::entries() const {
    std::vector<std::pair<std::string, Entity*>> all(m_named.begin(), m_named.end());
    m_numbered.forEach(
        [&](int32_t number, Entity* entity) { all.emplace_back(Entity::automaticName(number), entity); });
    return all;
}

} // namespace ecs::core
