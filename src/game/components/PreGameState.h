// game/components/PreGameState.h
#pragma once

#include <utility>
#include "game/graphics/PreGameView.h"
#include "lang/Object.h"
#include "lang/Ref.h"
#include "lang/Registration.h"
#include "ecs/Slab.h"

namespace com::dravik::zantrovel::components {

// Carries a view and nothing else, so there is no progress to rewind and no reset() as in the
// countdown and playing states.
class PreGameState : public lang::Object {
    LANG_CLASS(PreGameState)
    ECS_SLAB_ALLOCATED
    explicit PreGameState(lang::Ref<graphics::PreGameView> view = nullptr)
        : view(std::move(view)) {}

    // Null when built without arguments.
    lang::Ref<graphics::PreGameView> view;
};

} // namespace com::dravik::zantrovel::components
