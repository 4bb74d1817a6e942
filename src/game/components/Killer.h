// game/components/Killer.h
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include "ecs/fsm/EntityStateMachine.h"
#include "lang/Object.h"
#include "lang/Ref.h"
#include "lang/Registration.h"
#include "ecs/Slab.h"

namespace com::dravik::zantrovel::components {

// The player: its state machine, its strike key and what its animation shows.
class Killer : public lang::Object {
    LANG_CLASS(Killer)
    ECS_SLAB_ALLOCATED
    explicit Killer(lang::Ref<ecs::fsm::EntityStateMachine> fsm = nullptr, int32_t hitKey = 0)
        : fsm(std::move(fsm))
        , hitKey(hitKey) {}

    lang::Ref<ecs::fsm::EntityStateMachine> fsm;
    int32_t hitKey;
    bool hit = false;                    // strikes in this frame
    std::string animationDir = "left";   // "left" or "right"
    std::string animationType = "stand"; // "stand", "walk" or "hit"
};

} // namespace com::dravik::zantrovel::components
