#include "ecs/core/SystemList.h"

namespace ecs::core {

void SystemList::add(const lang::Ref<System>& system) {
    System* before = tail;
    while (before && before->priority > system->priority) {
        before = before->previous;
    }
    if (before) {
        insertAfter(before, system);
    } else {
        pushFront(system);
    }
}

System* SystemList::get(const lang::Class& type) const {
    for (System* system = head.get(); system; system = system->next.get()) {
        if (type.isInstance(system)) {
            return system;
        }
    }
    return nullptr;
}

} // namespace ecs::core

LANG_REGISTER(ecs::core::SystemList, "ecs.core.SystemList", lang::Object, [](auto& c) {
    c.constructor()
        .template field<&ecs::core::SystemList::head>("head")
        .template method<&ecs::core::SystemList::removeAll>("removeAll");
})
