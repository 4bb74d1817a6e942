/*
 * Looks up a state's providers by component class and starts mappings that write into the same
 * provider map.
 */
#include "ecs/fsm/EntityState.h"

#include "ecs/fsm/StateComponentMapping.h"

namespace ecs::fsm {

lang::Ref<IComponentProvider> EntityState::get(const lang::Class& type) const {
    const lang::Dynamic* found = providers.find(type);
    // The map holds untyped values, so this cast relies on each entry being an IComponentProvider.
    return found ? lang::Ref<IComponentProvider>(static_cast<IComponentProvider*>(found->asObject())) : nullptr;
}

lang::Ref<StateComponentMapping> EntityState::add(const lang::Class& type) {
    // The mapping's constructor stores a type provider at once, so this replaces an existing
    // provider of the class even if no with... call follows.
    return lang::make<StateComponentMapping>(lang::Ref<EntityState>(this), type);
}

} // namespace ecs::fsm

LANG_REGISTER(ecs::fsm::EntityState, "ecs.fsm.EntityState", lang::Object, [](auto& c) {
    using ecs::fsm::EntityState;
    c.constructor()
        .template field<&EntityState::providers>("providers")
        .template method<&EntityState::has>("has")
        .template method<&EntityState::get>("get")
        .template method<&EntityState::add>("add");
})
