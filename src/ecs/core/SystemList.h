// ecs/core/SystemList.h
#pragma once

#include "ecs/GenericListIterator.h"
#include "ecs/core/System.h"
#include "lang/IntrusiveList.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace ecs::core {

// The engine's systems in ascending priority, equal priorities in order of addition, linked
// through the systems' own links by the rule of lang::IntrusiveList.
class SystemList final : public lang::Object, public lang::IntrusiveList<System> {
    LANG_CLASS(SystemList)

    SystemList() = default;
    SystemList(const SystemList&) = delete;
    SystemList& operator=(const SystemList&) = delete;

    void add(const lang::Ref<System>& system);
    // The removed system keeps its links, so a walk standing on it goes on.
    void remove(System* system) { unlink(system); }
    void removeAll() { clear(); }
    // The first system from the head that is an instance of type, or null.
    System* get(const lang::Class& type) const;
    GenericListIterator<System> iterator() const { return GenericListIterator<System>(head); }
};

} // namespace ecs::core
