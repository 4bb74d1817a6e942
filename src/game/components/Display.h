// game/components/Display.h
#pragma once

#include <cstdint>
#include <utility>
#include "lang/Object.h"
#include "lang/Ref.h"
#include "lang/Registration.h"
#include "ecs/Slab.h"

namespace com::dravik::zantrovel::components {

// An entity's view. The view is held untyped, exactly as given: the render system uses it as a
// display object, the other systems reach its members by name.
class Display : public lang::Object {
    LANG_CLASS(Display)
    ECS_SLAB_ALLOCATED
    explicit Display(lang::Ref<lang::Object> displayObject = nullptr, int32_t depth = 0)
        : displayObject(std::move(displayObject))
        , depth(depth) {}

    lang::Ref<lang::Object> displayObject;
    int32_t depth; // stacking key: higher is drawn in front
};

} // namespace com::dravik::zantrovel::components
