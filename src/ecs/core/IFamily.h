// ecs/core/IFamily.h
#pragma once

#include "ecs/core/NodeList.h"
#include "lang/Class.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace ecs::core {

class Entity;

// What the engine calls on the family of a node class: the family keeps `nodeList` holding one
// node for every entity of the engine that has the node class's components.
class IFamily : public lang::Object {
    LANG_CLASS(IFamily)

    lang::Ref<NodeList> nodeList;

    virtual void cleanUp() = 0;
    virtual void componentRemovedFromEntity(Entity* entity, const lang::Class& componentClass) = 0;
    virtual void componentAddedToEntity(Entity* entity, const lang::Class& componentClass) = 0;
    virtual void removeEntity(Entity* entity) = 0;
    virtual void newEntity(Entity* entity) = 0;
};

} // namespace ecs::core
