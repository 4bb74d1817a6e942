/*
 * Places an added system by searching backwards from the tail, and finds one by class by walking
 * forwards from the head.
 */
#include "ecs/core/SystemList.h"

namespace ecs::core {

void SystemList::add(const lang::Ref<System>& system) {
    System* before = tail;
    // The strict comparison stops at an equal priority: with 1, 5, 5, 9 in the list, a new 5
    // passes 9 and lands after the second 5. Priority must be set before this call, as nothing
    // here sorts again.
    while (before && before->priority > system->priority) {
        before = before->previous;
    }
    if (before) {
        insertAfter(before, system);
    } else {
        // Reached when the list is empty or each system in it has a higher priority.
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
    using ecs::core::SystemList;
    c.constructor()
        .template field<&SystemList::head>("head")
        .template field<&SystemList::tail>("tail")
        .template method<&SystemList::iterator>("iterator")
        .template method<&SystemList::get>("get")
        .template method<&SystemList::removeAll>("removeAll")
        .template method<&SystemList::remove>("remove")
        .template method<&SystemList::add>("add");
})
