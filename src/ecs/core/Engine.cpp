/*
 * Keeps the families informed of which entities exist and what they hold, and runs the systems. An
 * entity that joins is linked, indexed by name and listened to before the families hear of it;
 * from then on its component signals arrive here and are passed on to the families that may be
 * concerned. `m_engine` on entities and systems marks membership: the add and remove paths test it
 * first, and walks use it to notice a departure. A node list is made on first request and filled
 * from the entities already present.
 */
#include "ecs/core/Engine.h"

#include "ecs/core/ComponentMatchingFamily.h"
#include "lang/Error.h"
#include "lang/Function.h"
#include "lang/StringMap.h"
#include "lang/Ref.h"

namespace ecs::core {

// Size and slot are read anew on each pass, because a family that is told may run listeners that
// add or release families. The slot is taken as a copy, since a rebuild replaces the table it came
// from.
template <bool (ComponentMatchingFamily::*Concerned)(const Entity&) const, class Tell>
void Engine::tellFamilies(Entity& entity, Until until, Tell tell) {
    for (size_t i = 0; i < families.size() && (until == Until::End || entity.m_engine == this); ++i) {
        FamilySlot slot = familySlot(i);
        if (!slot.family) {
            tell(*familyAt(i));
        } else if (!slot.matching) {
            tell(*slot.family);
        } else if ((slot.matching->*Concerned)(entity)) {
            tell(*slot.matching);
        }
    }
}

// The slots' revision starts one off the revision of `families`, so the first familySlot call
// finds them different and builds the table.
Engine::Engine()
    : familyClass(&ComponentMatchingFamily::staticClass())
    , m_familySlotsRevision(families.revision() - 1)
    , m_onComponentAdded(ComponentListener::bindWeak<&Engine::componentAdded>(this))
    , m_onComponentRemoved(ComponentListener::bindWeak<&Engine::componentRemoved>(this))
    , m_onNameChanged(NameListener::bindWeak<&Engine::entityNameChanged>(this)) {}

Engine::~Engine() {
    // Entities may outlive the engine: take the engine's listeners off them.
    for (Entity* entity = entityList.head.get(); entity; entity = entity->next.get()) {
        unhook(entity);
        entity->m_engine = nullptr;
    }
    // A system held elsewhere may outlive the engine too. With its link cleared, addSystem of
    // another engine accepts it; removeFromEngine is not called on this path.
    for (System* system = systemList.head.get(); system; system = system->next.get()) {
        system->m_engine = nullptr;
    }
}

void Engine::update(double time) {
    // A system may drop the last outside reference to the engine, yet the loop and the signal
    // after it still use its members.
    auto self = lang::keepAlive(this);
    updating = true;
    for (auto walk = systemList.iterator(); walk.hasNext();) {
        System* system = walk.next();
        // Reached through the kept link of a system that left: this one left before its turn.
        if (system->m_engine == this) {
            system->update(time);
        }
    }
    // Cleared before the signal, so that listeners of updateComplete already run outside the
    // update.
    updating = false;
    updateComplete.dispatch();
}

void Engine::addSystem(lang::Ref<System> system, int32_t priority) {
    if (system->m_engine) {
        throw lang::Error("The system is already in an engine; remove it from there first.");
    }
    // The list is in priority order, so the priority has to be set before the system is added.
    // `m_engine` follows last: during addToEngine the system does not count as a member yet.
    system->priority = priority;
    system->addToEngine(*this);
    systemList.add(system);
    system->m_engine = this;
}

// The reference is taken by value, so the system survives losing its place in the list and can
// still be told. `m_engine` is cleared before removeFromEngine, which makes a nested removal
// return at once and lets a running update pass the system over.
void Engine::removeSystem(lang::Ref<System> system) {
    if (system->m_engine != this) {
        return;
    }
    systemList.remove(system.get());
    system->m_engine = nullptr;
    system->removeFromEngine(*this);
}

void Engine::removeAllSystems() {
    // The head is read again each round, so systems added or removed by removeFromEngine are
    // covered. The loop ends because a listed system has this engine as `m_engine`; otherwise
    // removeSystem would return without unlinking it.
    while (systemList.head) {
        removeSystem(systemList.head);
    }
}

void Engine::addEntity(lang::Ref<Entity> entity) {
    // Also for an entity of this engine whose name entry a rename took over.
    if (entityNames.holdsNameOf(*entity) || entity->m_engine == this) {
        throw lang::Error("The entity name " + entity->get_name() + " is already in use by another entity.");
    }
    if (entity->m_engine) {
        throw lang::Error("The entity " + entity->get_name() +
                          " is already in another engine; remove it from there first.");
    }
    entityList.add(entity);
    entity->m_engine = this;
    entityNames.insertNameOf(entity.get());
    // Hooked up before the families are told, so that a component added or removed by a family's
    // listener is already passed on to the families.
    entity->componentAdded.addFrom(m_onComponentAdded, m_componentAddedEntries);
    entity->componentRemoved.addFrom(m_onComponentRemoved, m_componentRemovedEntries);
    entity->nameChanged.addFrom(m_onNameChanged, m_nameChangedEntries);
    // A family's listeners may take the entity out again: the families after it then hear no more.
    tellFamilies<&ComponentMatchingFamily::mayMatch>(*entity, Until::EntityLeaves,
                                                     [&](auto& family) { family.newEntity(entity.get()); });
    entityAdded.dispatch(entity.get());
}

// Undoes the three addFrom calls of addEntity. Each entry must go back to the pool it was drawn
// from, where the next entity picks it up.
void Engine::unhook(Entity* entity) {
    entity->componentAdded.removeInto(m_onComponentAdded, m_componentAddedEntries);
    entity->componentRemoved.removeInto(m_onComponentRemoved, m_componentRemovedEntries);
    entity->nameChanged.removeInto(m_onNameChanged, m_nameChangedEntries);
}

// Slot i describes entry i of `families`, so the order must stay the same. The pointers own
// nothing; the revision check in familySlot is what keeps them from being used after their family
// left the map. `matching` is null for another kind of family, which tellFamilies then tells
// without a test.
void Engine::refreshFamilySlots() {
    m_familySlots.clear();
    for (size_t i = 0; i < families.size(); ++i) {
        const lang::Dynamic& value = families.entryAt(i).value;
        lang::Object* object = value.kind() == lang::Dynamic::Kind::Object ? value.asObject() : nullptr;
        m_familySlots.push_back(
            {object ? static_cast<IFamily*>(object) : nullptr, dynamic_cast<ComponentMatchingFamily*>(object)});
    }
    m_familySlotsRevision = families.revision();
}

void Engine::removeEntity(lang::Ref<Entity> entity) {
    if (entity->m_engine != this) {
        return;
    }
    entity->m_engine = nullptr; // a nested removal of the same entity does nothing
    unhook(entity.get());
    // Runs to the end because `m_engine` is already null: with EntityLeaves the loop would stop
    // before the first family, and nodes would stay behind. The name and the list link go only
    // afterwards, so listeners can still find the entity by name.
    tellFamilies<&ComponentMatchingFamily::mayHold>(*entity, Until::End,
                                                    [&](auto& family) { family.removeEntity(entity.get()); });
    entityNames.eraseNameOf(*entity);
    entityList.remove(entity.get());
    entityRemoved.dispatch(entity.get());
}

void Engine::entityNameChanged(Entity* entity, const std::string& oldName) {
    // The entry moves only if it is this entity's own. Say A takes the name "b" from B: "b" now
    // leads to A. When B is later renamed to "c", "b" does not lead to B, so A's entry stays and
    // "c" is not entered.
    if (entityNames.find(oldName) == entity) {
        entityNames.erase(oldName);
        entityNames.assign(entity->get_name(), entity);
    }
}

Entity* Engine::getEntityByName(const std::string& name) const {
    return entityNames.find(name);
}

void Engine::removeAllEntities() {
    while (entityList.head) {
        removeEntity(entityList.head);
    }
}

void Engine::componentAdded(Entity* entity, const lang::Class& componentClass) {
    tellFamilies<&ComponentMatchingFamily::mayMatch>(
        *entity, Until::EntityLeaves, [&](auto& family) { family.componentAddedToEntity(entity, componentClass); });
}

// Asks mayHold, not mayMatch: the component is already gone, so mayMatch would rule out the very
// families that have to drop their node.
void Engine::componentRemoved(Entity* entity, const lang::Class& componentClass) {
    tellFamilies<&ComponentMatchingFamily::mayHold>(
        *entity, Until::EntityLeaves, [&](auto& family) { family.componentRemovedFromEntity(entity, componentClass); });
}

lang::Ref<NodeList> Engine::getNodeList(const lang::Class& nodeClass) {
    if (const lang::Dynamic* found = families.find(nodeClass)) {
        return static_cast<IFamily*>(found->asObject())->nodeList;
    }
    // `familyClass` can be set from outside, by name too, but the only family built here is
    // ComponentMatchingFamily; another class, or null, is refused.
    if (familyClass != &ComponentMatchingFamily::staticClass()) {
        throw lang::Error("Class " + (familyClass ? familyClass->name() : std::string("null")) +
                          " is not a family class this engine can create");
    }
    lang::Ref<IFamily> family = lang::make<ComponentMatchingFamily>(nodeClass, *this);
    // Registered before the fill, so that a nested request for the same node class finds this
    // family and does not create a second one.
    families.set(nodeClass, lang::Dynamic(family));
    for (auto walk = entityList.iterator(); walk.hasNext();) {
        family->newEntity(walk.next());
    }
    return family->nodeList;
}

void Engine::releaseNodeList(const lang::Class& nodeClass) {
    const lang::Dynamic* found = families.find(nodeClass);
    if (!found) {
        return;
    }
    // This reference keeps the family alive when the map gives up its own. `found` is not used
    // after cleanUp, and the removal goes by class again.
    lang::Ref<IFamily> family(static_cast<IFamily*>(found->asObject()));
    family->cleanUp();
    families.remove(nodeClass);
}

} // namespace ecs::core

namespace {

// By name the name index is a map from names to entities.
lang::Ref<lang::StringMap> entityNamesByName(const ecs::core::Engine& engine) {
    auto names = lang::make<lang::StringMap>();
    for (const auto& [name, entity] : engine.entityNames.entries()) {
        names->set(name, lang::Dynamic(lang::Ref<ecs::core::Entity>(entity)));
    }
    return names;
}

void setEntityNamesByName(ecs::core::Engine& engine, const lang::Ref<lang::StringMap>& names) {
    // The entries are a copy, so erasing from the index during the walk is fine. A null map just
    // leaves the index empty.
    for (const auto& entry : engine.entityNames.entries()) {
        engine.entityNames.erase(entry.first);
    }
    if (names) {
        for (const auto& [name, entity] : names->entries) {
            engine.entityNames.assign(name, entity.as<ecs::core::Entity>().get());
        }
    }
}

} // namespace

LANG_REGISTER(ecs::core::Engine, "ecs.core.Engine", lang::Object, [](auto& c) {
    using ecs::core::Engine;
    c.constructor()
        .template property<&entityNamesByName, &setEntityNamesByName>("entityNames")
        .template field<&Engine::entityList>("entityList")
        .template field<&Engine::systemList>("systemList")
        .template field<&Engine::families>("families")
        .template field<&Engine::updating>("updating")
        .template field<&Engine::entityAdded>("entityAdded")
        .template field<&Engine::entityRemoved>("entityRemoved")
        .template field<&Engine::updateComplete>("updateComplete")
        .template field<&Engine::familyClass>("familyClass")
        .template property<&Engine::get_systems>("systems")
        .template property<&Engine::get_entities>("entities")
        .template method<&Engine::update>("update")
        .template method<&Engine::removeAllSystems>("removeAllSystems")
        .template method<&Engine::removeSystem>("removeSystem")
        .template method<&Engine::get_systems>("get_systems")
        .template method<&Engine::getSystem>("getSystem")
        .template method<&Engine::addSystem>("addSystem")
        .template method<&Engine::releaseNodeList>("releaseNodeList")
        .template method<&Engine::getNodeList>("getNodeList")
        .template method<&Engine::componentRemoved>("componentRemoved")
        .template method<&Engine::componentAdded>("componentAdded")
        .template method<&Engine::get_entities>("get_entities")
        .template method<&Engine::removeAllEntities>("removeAllEntities")
        .template method<&Engine::getEntityByName>("getEntityByName")
        .template method<&Engine::entityNameChanged>("entityNameChanged")
        .template method<&Engine::removeEntity>("removeEntity")
        .template method<&Engine::addEntity>("addEntity");
})
