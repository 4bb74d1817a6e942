#include "ecs/core/EntityList.h"

namespace ecs::core {

void EntityList::add(const lang::Ref<Entity>& entity) {
    if (!head) {
        head = entity;
        tail = entity.get();
        entity->previous = nullptr;
        entity->next = nullptr;
    } else {
        entity->previous = tail;
        entity->next = nullptr;
        tail->next = entity;
        tail = entity.get();
    }
}

void EntityList::remove(Entity* entity) {
    lang::Ref<Entity> held(entity);
    if (head == held) {
        head = entity->next;
    }
    if (tail == entity) {
        tail = entity->previous;
    }
    if (entity->previous) {
        entity->previous->next = entity->next;
    }
    if (entity->next) {
        entity->next->previous = entity->previous;
    }
}

void EntityList::removeAll() {
    while (head) {
        lang::Ref<Entity> entity = head;
        head = entity->next;
        entity->previous = nullptr;
        entity->next = nullptr;
    }
    tail = nullptr;
}

} // namespace ecs::core

LANG_REGISTER(ecs::core::EntityList, "ecs.core.EntityList", lang::Object, [](auto& c) {
    using ecs::core::EntityList;
    c.constructor()
        .template field<&EntityList::head>("head")
        .template field<&EntityList::tail>("tail")
        .template method<&EntityList::iterator>("iterator")
        .template method<&EntityList::removeAll>("removeAll")
        .template method<&EntityList::remove>("remove")
        .template method<&EntityList::add>("add");
})
