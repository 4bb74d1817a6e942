#include "ecs/core/System.h"

#include "lang/IntrusiveList.h"

namespace ecs::core {

System::~System() {
    lang::releaseChain(next);
}

void System::update(double) {}

void System::removeFromEngine(Engine&) {}

void System::addToEngine(Engine&) {}

} // namespace ecs::core

LANG_REGISTER(ecs::core::System, "ecs.core.System", lang::Object, [](auto& c) {
    c.constructor()
        .template field<&ecs::core::System::priority>("priority")
        .template method<&ecs::core::System::update>("update");
})
