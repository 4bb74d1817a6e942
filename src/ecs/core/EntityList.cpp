#include "ecs/core/EntityList.h"

LANG_REGISTER(ecs::core::EntityList, "ecs.core.EntityList", lang::Object, [](auto& c) {
    c.constructor()
        .template field<&ecs::core::EntityList::head>("head")
        .template method<&ecs::core::EntityList::removeAll>("removeAll");
})
