// game/components/PostGameState.h
#pragma once

#include <utility>
#include "game/graphics/PostGameView.h"
#include "lang/Object.h"
#include "lang/Ref.h"
#include "lang/Registration.h"
#include "ecs/Slab.h"

namespace com::dravik::zantrovel::components {

// Carries a view and nothing else; having no counters or timer, it has no reset() as the countdown
// and playing states do.
class PostGameState : public lang::Object {
    LANG_CLASS(PostGameState)
    ECS_SLAB_ALLOCATED
    explicit PostGameState(lang::Ref<graphics::PostGameView> view = nullptr)
        : view(std::move(view)) {}

    // Null when built without arguments.
    lang::Ref<graphics::PostGameView> view;
};

} // namespace com::dravik::zantrovel::components
