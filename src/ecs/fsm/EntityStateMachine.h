// ecs/fsm/EntityStateMachine.h
#pragma once

#include <string>
#include <unordered_map>
#include "ecs/core/Entity.h"
#include "ecs/fsm/EntityState.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace ecs::fsm {

// Named component states of one entity, switched with changeState. The machine does not own its
// entity (the entity, through a component, often owns the machine); it must not outlive it.
class EntityStateMachine final : public lang::Object {
    LANG_CLASS(EntityStateMachine)

    explicit EntityStateMachine(core::Entity* entity);

    // "Entity state <name> doesn't exist" for a name without a state.
    void changeState(const std::string& name);
    // Replaces any state stored under the name.
    lang::Ref<EntityState> createState(const std::string& name);
    lang::Ref<EntityStateMachine> addState(const std::string& name, lang::Ref<EntityState> state);

    std::unordered_map<std::string, lang::Ref<EntityState>> states;
    lang::Ref<EntityState> currentState;
    core::Entity* entity;
};

} // namespace ecs::fsm
