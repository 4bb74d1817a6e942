#include "ecs/core/SystemList.h"

namespace ecs::core {

void SystemList::add(const lang::Ref<System>& system) {
    if (!head) {
        head = system;
        tail = system.get();
        system->previous = nullptr;
        system->next = nullptr;
        return;
    }
    System* node = tail;
    while (node && node->priority > system->priority) {
        node = node->previous;
    }
    if (node == tail) {
        system->previous = tail;
        system->next = nullptr;
        tail->next = system;
        tail = system.get();
    } else if (!node) {
        system->next = head;
        system->previous = nullptr;
        head->previous = system.get();
        head = system;
    } else {
        system->next = node->next;
        system->previous = node;
        system->next->previous = system.get();
        node->next = system;
    }
}

void SystemList::remove(System* system) {
    lang::Ref<System> held(system);
    if (head == held) {
        head = system->next;
    }
    if (tail == system) {
        tail = system->previous;
    }
    if (system->previous) {
        system->previous->next = system->next;
    }
    if (system->next) {
        system->next->previous = system->previous;
    }
}

void SystemList::removeAll() {
    while (head) {
        lang::Ref<System> system = head;
        head = system->next;
        system->previous = nullptr;
        system->next = nullptr;
    }
    tail = nullptr;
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
