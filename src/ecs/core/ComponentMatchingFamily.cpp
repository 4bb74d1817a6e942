#include "ecs/core/ComponentMatchingFamily.h"

#include "ecs/core/Engine.h"
#include "lang/Error.h"
#include "lang/Function.h"
#include "lang/Ref.h"

namespace ecs::core {

ComponentMatchingFamily::ComponentMatchingFamily(const lang::Class& nodeClass, Engine& engine)
    : nodeClass(&nodeClass)
    , engine(&engine) {
    init();
}

void ComponentMatchingFamily::init() {
    nodeList = lang::make<NodeList>();
    entities = EntityNodeMap();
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
    for (size_t i = 0; i < components->size(); ++i) {
        const ClassMap::Entry& entry = components->entryAt(i);
        m_requirements.push_back({entry.key, nodeClass->findField(entry.value.asString())});
    }
}

void ComponentMatchingFamily::newEntity(Entity* entity) {
    addIfMatch(entity);
}

void ComponentMatchingFamily::componentAddedToEntity(Entity* entity, const lang::Class&) {
    addIfMatch(entity);
}

void ComponentMatchingFamily::componentRemovedFromEntity(Entity* entity, const lang::Class& componentClass) {
    if (components->exists(componentClass)) {
        removeIfMatch(entity);
    }
}

void ComponentMatchingFamily::removeEntity(Entity* entity) {
    removeIfMatch(entity);
}

void ComponentMatchingFamily::addIfMatch(Entity* entity) {
    if (entities.has(entity)) {
        return;
    }
    for (const Requirement& requirement : m_requirements) {
        if (!entity->has(*requirement.componentClass)) {
            return;
        }
    }
    auto self = lang::keepAlive(this);
    lang::Ref<Node> node = nodePool->get();
    node->entity = lang::Ref<Entity>(entity);
    for (const Requirement& requirement : m_requirements) {
        if (!requirement.field || !requirement.field->set) {
            throw lang::Error(lang::kNullFunctionPointer);
        }
        requirement.field->set(*node, *entity->components.find(*requirement.componentClass));
    }
    entities.set(entity, node.get());
    lang::Ref<NodeList> list = nodeList;
    list->add(node);
}

void ComponentMatchingFamily::removeIfMatch(Entity* entity) {
    Node* found = entities.get(entity);
    if (!found) {
        return;
    }
    auto self = lang::keepAlive(this);
    lang::Ref<Node> node(found);
    entities.remove(entity);
    lang::Ref<NodeList> list = nodeList;
    list->remove(found);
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

void ComponentMatchingFamily::cleanUp() {
    for (auto walk = nodeList->iterator(); walk.hasNext();) {
        entities.remove(walk.next()->entity.get());
    }
    lang::Ref<NodeList> list = nodeList;
    list->removeAll();
}

} // namespace ecs::core

LANG_REGISTER(ecs::core::ComponentMatchingFamily, "ecs.core.ComponentMatchingFamily", ecs::core::IFamily, [](auto& c) {
    c.template method<&ecs::core::ComponentMatchingFamily::cleanUp>("cleanUp")
        .template method<&ecs::core::ComponentMatchingFamily::releaseNodePoolCache>("releaseNodePoolCache");
})
