// ecs/core/EntityList.h
#pragma once

#include "ecs/GenericListIterator.h"
#include "ecs/core/Entity.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace ecs::core {

// The engine's entities in order of addition, linked through the entities' own links; `head`
// and `next` own, `tail` and `previous` do not.
class EntityList final : public lang::Object {
    LANG_CLASS(EntityList)

    EntityList() = default;
    EntityList(const EntityList&) = delete;
    EntityList& operator=(const EntityList&) = delete;

    lang::Ref<Entity> head;
    Entity* tail = nullptr;

    void add(const lang::Ref<Entity>& entity);
    // The removed entity keeps its links, so a walk standing on it goes on.
    void remove(Entity* entity);
    void removeAll();
    GenericListIterator<Entity> iterator() const { return GenericListIterator<Entity>(head); }
};

} // namespace ecs::core
