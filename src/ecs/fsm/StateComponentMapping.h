// ecs/fsm/StateComponentMapping.h
#pragma once

#include "ecs/fsm/EntityState.h"
#include "ecs/fsm/IComponentProvider.h"
#include "lang/Class.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace ecs::fsm {

// Chooses the provider of one component class in one state; each with... call replaces the
// provider that the state holds for the class.
class StateComponentMapping final : public lang::Object {
    LANG_CLASS(StateComponentMapping)

    StateComponentMapping(lang::Ref<EntityState> creatingState, const lang::Class& type);

    // The next mapping of the same state.
    lang::Ref<StateComponentMapping> add(const lang::Class& type);
    lang::Ref<StateComponentMapping> withProvider(lang::Ref<IComponentProvider> provider);
    lang::Ref<StateComponentMapping> withMethod(IComponentProvider::Closure method);
    // Of the mapping's own class when none is given.
    lang::Ref<StateComponentMapping> withSingleton();
    lang::Ref<StateComponentMapping> withSingleton(const lang::Class& type);
    lang::Ref<StateComponentMapping> withType(const lang::Class& type);
    lang::Ref<StateComponentMapping> withInstance(lang::Ref<lang::Object> component);

    const lang::Class* componentType;
    lang::Ref<EntityState> creatingState;
    lang::Ref<IComponentProvider> provider;

private:
    void setProvider(lang::Ref<IComponentProvider> provider);
};

} // namespace ecs::fsm
