// game/components/Game.h
#pragma once

#include <cstdint>
#include <utility>
#include "ecs/fsm/EntityStateMachine.h"
#include "lang/Object.h"
#include "lang/Ref.h"
#include "lang/Registration.h"
#include "ecs/Slab.h"

namespace com::dravik::zantrovel::components {

// The game entity: holds its state machine.
class Game : public lang::Object {
    // Only the state machine can be passed to the constructor; the score has to be set afterwards.
    LANG_CLASS(Game)
    ECS_SLAB_ALLOCATED
    explicit Game(lang::Ref<ecs::fsm::EntityStateMachine> states = nullptr)
        : states(std::move(states)) {}

    // Null when built without arguments.
    lang::Ref<ecs::fsm::EntityStateMachine> states;
    // Starts at 0 whatever the constructor is given.
    int32_t score = 0;
};

} // namespace com::dravik::zantrovel::components
