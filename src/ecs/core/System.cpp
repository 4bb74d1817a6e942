/*
 * Gives systems do-nothing hooks, so a subclass overrides just the ones it needs, and registers
 * the class for use by name.
 */
#include "ecs/core/System.h"

#include "ecs/core/Engine.h"
#include "lang/IntrusiveList.h"

namespace ecs::core {

System::~System() {
    // Left to the owning next member, each destructor would run its successor's inside itself,
    // nesting one level per system.
    lang::releaseChain(next);
}

void System::update(double) {}

void System::removeFromEngine(Engine&) {}

void System::addToEngine(Engine&) {}

} // namespace ecs::core

LANG_REGISTER(ecs::core::System, "ecs.core.System", lang::Object, [](auto& c) {
    using ecs::core::System;
    c.constructor()
        .template field<&System::previous>("previous")
        .template field<&System::next>("next")
        .template field<&System::priority>("priority")
        .template method<&System::update>("update")
        .template method<&System::removeFromEngine>("removeFromEngine")
        .template method<&System::addToEngine>("addToEngine");
})
