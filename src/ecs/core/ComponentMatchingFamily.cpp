/*
 * Keeps a list of nodes in step with the entities that have every component class a node class
 * asks for. init reads those requirements from the node class; addIfMatch then fills a pooled node
 * for an entity that meets them, and removeIfMatch takes it out again. Which node belongs to an
 * entity is recorded on the entity itself under the family's member bit, or in the entities map
 * when the family got no bit. nodeOf, enter and takeNodeOf hide that difference from the rest.
 */
#include "ecs/core/ComponentMatchingFamily.h"

#include "ecs/core/Engine.h"
#include "lang/Error.h"
#include "lang/Function.h"
#include "lang/Ref.h"
#include "lang/Array.h"

namespace ecs::core {

namespace {

uint64_t s_takenMemberBits = 0;
uint64_t s_lastId = 0;

// With 1011 taken, adding 1 gives 1100, and the mask of free bits leaves 0100. Once all 64 are
// taken the sum wraps to 0 and so does the result, which sends the family to the entities map.
uint64_t takeMemberBit() {
    const uint64_t bit = ~s_takenMemberBits & (s_takenMemberBits + 1); // the lowest free one
    s_takenMemberBits |= bit;
    return bit;
}

} // namespace

ComponentMatchingFamily::ComponentMatchingFamily(const lang::Class& nodeClass, Engine& engine)
    : nodeClass(&nodeClass)
    , engine(&engine)
    , m_memberBit(takeMemberBit()) {
    init();
}

// The bit can go to a later family while entities still carry it, which is why their records also
// hold the family's id.
ComponentMatchingFamily::~ComponentMatchingFamily() {
    s_takenMemberBits &= ~m_memberBit;
}

void ComponentMatchingFamily::init() {
    nodeList = lang::make<NodeList>();
    entities = ProbeMap<const Entity*, Node>();
    m_id = ++s_lastId; // the nodes entities keep from before are not ours any more
    const lang::Class::Method* getComponents = nodeClass->findMethod("_getComponents");
    if (!getComponents) {
        throw lang::Error(lang::kNullFunctionPointer);
    }
    components = getComponents->call(nullptr, {}).as<ClassMap>();
    if (!components) {
        throw lang::Error(lang::kNullFunctionPointer);
    }
    nodePool = lang::make<NodePool>(*nodeClass, components);
    m_requirements.clear();
    m_requiredBits = 0;
    // Holds only while every required class has a bit of its own; a single keyBit of 0 makes
    // addIfMatch ask the entity for each class.
    m_bitsDecide = true;
    for (size_t i = 0; i < components->size(); ++i) {
        const ClassMap::Entry& entry = components->entryAt(i);
        // The map's value is the name of the node field that receives the component. A name
        // without a field is stored as null here and throws only when an entity matches.
        const lang::Class::Field* field = nodeClass->findField(entry.value.asString());
        m_requirements.push_back({entry.key, field, field && field->refClass ? &field->refClass() : nullptr});
        m_requiredBits |= entry.key->keyBit();
        m_bitsDecide = m_bitsDecide && entry.key->keyBit() != 0;
    }
}

Node* ComponentMatchingFamily::nodeOf(const Entity& entity) const {
    if (!m_memberBit) {
        return entities.get(&entity);
    }
    if (!(entity.m_familyBits & m_memberBit)) {
        return nullptr;
    }
    // The bit alone proves nothing: it may date from an earlier owner of the bit or from before
    // init ran again, so the id decides.
    const Entity::FamilyNode* held = entity.familyNode(m_memberBit);
    return held && held->family == m_id ? held->node : nullptr;
}

void ComponentMatchingFamily::enter(Entity& entity, Node* node) {
    if (!m_memberBit) {
        entities.set(&entity, node);
        return;
    }
    const Entity::FamilyNode entered{m_memberBit, m_id, node};
    if (!(entity.m_familyBits & m_memberBit)) {
        entity.m_familyBits |= m_memberBit;
        entity.addFamilyNode(entered);
    } else if (Entity::FamilyNode* held = entity.familyNode(m_memberBit)) {
        *held = entered; // left by a family that forgot the entity
    } else {
        // The bit was set but no record was found, so only the record is added.
        entity.addFamilyNode(entered);
    }
}

Node* ComponentMatchingFamily::takeNodeOf(Entity& entity) {
    if (!m_memberBit) {
        return entities.take(&entity);
    }
    if (!(entity.m_familyBits & m_memberBit)) {
        return nullptr;
    }
    Entity::FamilyNode* held = entity.familyNode(m_memberBit);
    if (!held || held->family != m_id) {
        return nullptr;
    }
    // Read before the record is removed, as held is not to be used afterwards.
    Node* node = held->node;
    entity.removeFamilyNode(held);
    entity.m_familyBits &= ~m_memberBit;
    return node;
}

void ComponentMatchingFamily::newEntity(Entity* entity) {
    addIfMatch(entity);
}

void ComponentMatchingFamily::componentAddedToEntity(Entity* entity, const lang::Class&) {
    addIfMatch(entity);
}

void ComponentMatchingFamily::componentRemovedFromEntity(Entity* entity, const lang::Class& componentClass) {
    const uint64_t bit = componentClass.keyBit();
    // A class with a bit is tested against the required bits at once; keyBit 0 needs the search.
    // Losing a class the node does not use changes nothing.
    if (bit ? (components->keyBits() & bit) != 0 : components->exists(componentClass)) {
        removeIfMatch(entity);
    }
}

void ComponentMatchingFamily::removeEntity(Entity* entity) {
    removeIfMatch(entity);
}

void ComponentMatchingFamily::addIfMatch(Entity* entity) {
    // Most entities lack a required class: the key bits tell without a search.
    if (!mayMatch(*entity)) {
        return;
    }
    if (!m_bitsDecide) {
        for (const Requirement& requirement : m_requirements) {
            if (!entity->has(*requirement.componentClass)) {
                return;
            }
        }
    }
    // An entity that already has its node gains other components too, and must not be listed
    // twice.
    if (mayHold(*entity) && nodeOf(*entity)) {
        return;
    }
    auto self = lang::keepAlive(this);
    lang::Ref<Node> node = nodePool->get();
    node->entity = lang::Ref<Entity>(entity);
    for (const Requirement& requirement : m_requirements) {
        // The tests above found every required class, so find does not return null.
        const lang::Dynamic& value = *entity->components.find(*requirement.componentClass);
        if (requirement.fieldClass) {
            lang::Object* component = value.asObject();
            // Mostly the component is of the field's class itself: no walk up the bases.
            if (component && &component->getClass() != requirement.fieldClass &&
                !requirement.fieldClass->isInstance(component)) {
                throw lang::Error(lang::kInvalidCast);
            }
            requirement.field->setRef(*node, component);
            continue;
        }
        if (!requirement.field || !requirement.field->set) {
            throw lang::Error(lang::kNullFunctionPointer);
        }
        requirement.field->set(*node, value);
    }
    // Recorded before the list learns of the node, so that code run by add already finds the
    // entity in the family and can remove it again.
    enter(*entity, node.get());
    // A local reference keeps this list alive through add even if nodeList is replaced meanwhile.
    lang::Ref<NodeList> list = nodeList;
    list->add(node);
}

void ComponentMatchingFamily::removeIfMatch(Entity* entity) {
    Node* found = mayHold(*entity) ? takeNodeOf(*entity) : nullptr;
    if (!found) {
        return;
    }
    auto self = lang::keepAlive(this);
    // takeNodeOf hands back a plain pointer; this reference must exist before the list lets go of
    // the node, as it may be the last.
    lang::Ref<Node> node(found);
    lang::Ref<NodeList> list = nodeList;
    list->remove(found);
    // During an update a system may still be walking the list from this node, so it waits in the
    // pool's cache until updateComplete calls releaseNodePoolCache. Outside an update it goes back
    // at once.
    if (engine->updating) {
        nodePool->cache(node);
        engine->updateComplete.add(lang::Function<void()>::bind<&ComponentMatchingFamily::releaseNodePoolCache>(this));
    } else {
        nodePool->dispose(node);
    }
}

void ComponentMatchingFamily::releaseNodePoolCache() {
    auto self = lang::keepAlive(this); // removing the listener drops the signal's reference to us
    engine->updateComplete.remove(
        lang::Function<void()>::bindWeak<&ComponentMatchingFamily::releaseNodePoolCache>(this));
    nodePool->releaseCache();
}

// Entities give up their records first, while the list can still be walked to reach them; only
// then is it emptied. The nodes do not go back to the pool.
void ComponentMatchingFamily::cleanUp() {
    for (auto walk = nodeList->iterator(); walk.hasNext();) {
        takeNodeOf(*walk.next()->entity);
    }
    lang::Ref<NodeList> list = nodeList;
    list->removeAll();
}

} // namespace ecs::core

namespace {

// By name the map from entity to node is a list of its [entity, node] pairs, in no order.
lang::Ref<lang::Array> entitiesByName(const ecs::core::ComponentMatchingFamily& family) {
    using ecs::core::Entity;
    using ecs::core::Node;
    auto pairs = lang::make<lang::Array>();
    auto pair = [&](const Entity* entity, Node* node) {
        pairs->items.emplace_back(lang::make<lang::Array>(std::vector<lang::Dynamic>{
            lang::Dynamic(lang::Ref<Entity>(const_cast<Entity*>(entity))), lang::Dynamic(lang::Ref<Node>(node))}));
    };
    // A family without a member bit has all its pairs in this map, and the test in the loop below
    // keeps them from being listed again. With a bit the map stays empty and the loop supplies the
    // pairs.
    family.entities.forEach(pair);
    // The nodes entities keep themselves are those of the list.
    for (Node* node = family.nodeList ? family.nodeList->head.get() : nullptr; node; node = node->next.get()) {
        if (node->entity && family.entities.get(node->entity.get()) != node && family.nodeOf(*node->entity) == node) {
            pair(node->entity.get(), node);
        }
    }
    return pairs;
}

} // namespace

LANG_REGISTER(ecs::core::ComponentMatchingFamily, "ecs.core.ComponentMatchingFamily", ecs::core::IFamily, [](auto& c) {
    using ecs::core::ComponentMatchingFamily;
    c.template property<&entitiesByName>("entities")
        .template field<&ComponentMatchingFamily::nodeClass>("nodeClass")
        .template field<&ComponentMatchingFamily::components>("components")
        .template field<&ComponentMatchingFamily::nodePool>("nodePool")
        .template field<&ComponentMatchingFamily::engine>("engine")
        .template method<&ComponentMatchingFamily::cleanUp>("cleanUp")
        .template method<&ComponentMatchingFamily::releaseNodePoolCache>("releaseNodePoolCache")
        .template method<&ComponentMatchingFamily::removeIfMatch>("removeIfMatch")
        .template method<&ComponentMatchingFamily::addIfMatch>("addIfMatch")
        .template method<&ComponentMatchingFamily::init>("init");
})
