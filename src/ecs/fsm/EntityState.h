// ecs/fsm/EntityState.h
#pragma once

#include "ecs/ClassMap.h"
#include "ecs/fsm/IComponentProvider.h"
#include "lang/Class.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace ecs::fsm {

class StateComponentMapping;

// One named state of an entity state machine: a provider per component class.
class EntityState final : public lang::Object {
    LANG_CLASS(EntityState)

    EntityState() = default;
    EntityState(const EntityState&) = delete;
    EntityState& operator=(const EntityState&) = delete;

    bool has(const lang::Class& type) const { return providers.exists(type); }
    lang::Ref<IComponentProvider> get(const lang::Class& type) const;
    // Starts a mapping for the class, which provides a new instance of it until told otherwise.
    lang::Ref<StateComponentMapping> add(const lang::Class& type);

    ClassMap providers; // component class to IComponentProvider
};

} // namespace ecs::fsm
