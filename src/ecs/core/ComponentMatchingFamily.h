// ecs/core/ComponentMatchingFamily.h
#pragma once

#include <cstdint>
#include <vector>
#include "ecs/ClassMap.h"
#include "ecs/core/IFamily.h"
#include "ecs/core/NodePool.h"
#include "ecs/core/ProbeMap.h"
#include "lang/Class.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace ecs::core {

class Engine;

// The family of one node class: an entity has a node while it holds a component of every class
// of the node class's component map. A node that leaves the list during an engine update stays
// whole (links, entity, components) until the update is complete, because systems may be
// walking the list; outside an update it is cleared and reusable at once.
class ComponentMatchingFamily final : public IFamily {
    LANG_CLASS(ComponentMatchingFamily)

    ComponentMatchingFamily(const lang::Class& nodeClass, Engine& engine);
    ComponentMatchingFamily(const ComponentMatchingFamily&) = delete;
    ComponentMatchingFamily& operator=(const ComponentMatchingFamily&) = delete;
    ~ComponentMatchingFamily() override;

    // Keyed by identity; used only once every member bit is taken, an entity keeps its node
    // here itself otherwise.
    ProbeMap<const Entity*, Node> entities;
    const lang::Class* nodeClass;
    lang::Ref<ClassMap> components; // component class to node field name, shared with the node class
    lang::Ref<NodePool> nodePool;
    Engine* engine; // the owner

    void cleanUp() override;
    void releaseNodePoolCache();
    void removeIfMatch(Entity* entity);
    void addIfMatch(Entity* entity);
    void removeEntity(Entity* entity) override;
    void componentRemovedFromEntity(Entity* entity, const lang::Class& componentClass) override;
    void componentAddedToEntity(Entity* entity, const lang::Class& componentClass) override;
    void newEntity(Entity* entity) override;
    void init();

    // False when the entity surely lacks a required class (addIfMatch would do nothing), by key bits.
    bool mayMatch(const Entity& entity) const {
        return (entity.components.keyBits() & m_requiredBits) == m_requiredBits;
    }
    // False when the entity surely has no node here (removeIfMatch would do nothing).
    bool mayHold(const Entity& entity) const { return !m_memberBit || (entity.m_familyBits & m_memberBit); }

    // The entity's node here, or null.
    Node* nodeOf(const Entity& entity) const;

private:
    void enter(Entity& entity, Node* node);
    Node* takeNodeOf(Entity& entity);
    struct Requirement {
        const lang::Class* componentClass;
        const lang::Class::Field* field; // the node field that receives it, resolved once
        const lang::Class* fieldClass;   // for a Ref field written through its slot: what it holds
    };
    std::vector<Requirement> m_requirements;
    uint64_t m_requiredBits = 0; // the key bits of the required classes
    bool m_bitsDecide = true;    // every required class has a key bit: no search needed
    // Set in Entity::m_familyBits while the entity may be in `entities`: clear, it surely is not.
    // Each live family has its own (0 once all 64 are taken, and then `entities` is asked).
    uint64_t m_memberBit;
    uint64_t m_id = 0; // new with every init, never given twice
};

} // namespace ecs::core
