/*
 * Makes the entity list available by name: its two ends, and the operations to walk it, add to it,
 * remove from it and clear it.
 */
#include "ecs/core/EntityList.h"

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
