// ecs/core/Engine.h
#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include "ecs/ClassMap.h"
#include "ecs/core/Entity.h"
#include "ecs/core/EntityList.h"
#include "ecs/core/EntityNameIndex.h"
#include "ecs/core/IFamily.h"
#include "ecs/core/NodeList.h"
#include "ecs/core/System.h"
#include "ecs/core/SystemList.h"
#include "ecs/signals/Signal0.h"
#include "ecs/signals/Signal1.h"
#include "lang/Class.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace ecs::core {

class ComponentMatchingFamily;

// Registry of entities (also by name) and of systems in priority order; hands out one node list
// per node class, kept filled by that class's family. The engine owns its entities, systems and
// families; its listeners on its own entities are weak and removed before it goes.
class Engine final : public lang::Object {
    LANG_CLASS(Engine)

    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine() override;

    // Runs every system's update in list order, then dispatches updateComplete.
    void update(double time);
    void removeAllSystems();
    void removeSystem(lang::Ref<System> system);
    SystemList& get_systems() { return systemList; }
    System* getSystem(const lang::Class& type) const { return systemList.get(type); }
    // Throws if the system already belongs to an engine.
    void addSystem(lang::Ref<System> system, int32_t priority);
    void releaseNodeList(const lang::Class& nodeClass);
    lang::Ref<NodeList> getNodeList(const lang::Class& nodeClass);
    void componentRemoved(Entity* entity, const lang::Class& componentClass);
    void componentAdded(Entity* entity, const lang::Class& componentClass);
    EntityList& get_entities() { return entityList; }
    void removeAllEntities();
    Entity* getEntityByName(const std::string& name) const;
    void entityNameChanged(Entity* entity, const std::string& oldName);
    // Does nothing for an entity that is not in this engine.
    void removeEntity(lang::Ref<Entity> entity);
    // Throws if the name is taken in this engine, or the entity belongs to another engine.
    void addEntity(lang::Ref<Entity> entity);

    EntityNameIndex entityNames;
    EntityList entityList;
    SystemList systemList;
    ClassMap families; // node class to its IFamily
    bool updating = false;
    signals::Signal1<Entity*> entityAdded;
    signals::Signal1<Entity*> entityRemoved;
    signals::Signal0 updateComplete;
    const lang::Class* familyClass;

private:
    using ComponentListener = Entity::ComponentSignal::Listener;
    using NameListener = Entity::NameSignal::Listener;

    // A family in the order of `families`; a ComponentMatchingFamily also as such, so that an
    // entity passes by the families its key and member bits rule out. Null family: not an object.
    struct FamilySlot {
        IFamily* family;
        ComponentMatchingFamily* matching;
    };

    IFamily* familyAt(size_t index) const { return static_cast<IFamily*>(families.entryAt(index).value.asObject()); }
    // Rebuilt whenever `families` changed, by name too.
    FamilySlot familySlot(size_t index) {
        if (m_familySlotsRevision != families.revision()) {
            refreshFamilySlots();
        }
        return m_familySlots[index];
    }
    void refreshFamilySlots();
    enum class Until { EntityLeaves, End };
    // Tells each family in order, passing over the ComponentMatchingFamilies that `concerned` rules
    // out for the entity.
    template <bool (ComponentMatchingFamily::*Concerned)(const Entity&) const, class Tell>
    void tellFamilies(Entity& entity, Until until, Tell tell);
    void unhook(Entity* entity);

    std::vector<FamilySlot> m_familySlots;
    uint32_t m_familySlotsRevision = 0;
    // The engine's listeners on its entities, bound once, and their entries between entities.
    ComponentListener m_onComponentAdded;
    ComponentListener m_onComponentRemoved;
    NameListener m_onNameChanged;
    signals::ListenerNodePool<ComponentListener> m_componentAddedEntries;
    signals::ListenerNodePool<ComponentListener> m_componentRemovedEntries;
    signals::ListenerNodePool<NameListener> m_nameChangedEntries;
};

} // namespace ecs::core
