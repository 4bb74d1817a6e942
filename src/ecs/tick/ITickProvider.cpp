/*
 * Registers the provider interface for use by name; the methods are virtual, so calling through
 * these pointers reaches the concrete provider's override.
 */
#include "ecs/tick/ITickProvider.h"

LANG_REGISTER(ecs::tick::ITickProvider, "ecs.tick.ITickProvider", lang::Object, [](auto& c) {
    using ecs::tick::ITickProvider;
    c.template field<&ITickProvider::playing>("playing")
        .template method<&ITickProvider::stop>("stop")
        .template method<&ITickProvider::start>("start")
        .template method<&ITickProvider::remove>("remove")
        .template method<&ITickProvider::add>("add");
})
