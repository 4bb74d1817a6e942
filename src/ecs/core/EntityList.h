// ecs/core/EntityList.h
#pragma once

#include "ecs/GenericListIterator.h"
#include "ecs/core/Entity.h"
#include "lang/IntrusiveList.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace ecs::core {

// The engine's entities in order of addition, linked through the entities' own links by the
// rule of lang::IntrusiveList.
class EntityList final : public lang::Object, public lang::IntrusiveList<Entity> {
    LANG_CLASS(EntityList)

    EntityList() = default;
    EntityList(const EntityList&) = delete;
    EntityList& operator=(const EntityList&) = delete;

    void add(const lang::Ref<Entity>& entity) { pushBack(entity); }
    // The removed entity keeps its links, so a walk standing on it goes on.
    void remove(Entity* entity) { unlink(entity); }
    void removeAll() { clear(); }
    GenericListIterator<Entity> iterator() const { return GenericListIterator<Entity>(head); }
};

} // namespace ecs::core
