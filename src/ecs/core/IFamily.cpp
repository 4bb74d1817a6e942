/*
 * Registers the family interface by name, with its node list and the calls that keep it current;
 * it has no constructor entry because the type is abstract.
 */
#include "ecs/core/IFamily.h"

LANG_REGISTER(ecs::core::IFamily, "ecs.core.IFamily", lang::Object, [](auto& c) {
    using ecs::core::IFamily;
    c.template field<&IFamily::nodeList>("nodeList")
        .template method<&IFamily::cleanUp>("cleanUp")
        .template method<&IFamily::componentRemovedFromEntity>("componentRemovedFromEntity")
        .template method<&IFamily::componentAddedToEntity>("componentAddedToEntity")
        .template method<&IFamily::removeEntity>("removeEntity")
        .template method<&IFamily::newEntity>("newEntity");
})
