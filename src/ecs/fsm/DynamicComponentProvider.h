// ecs/fsm/DynamicComponentProvider.h
#pragma once

#include "ecs/fsm/IComponentProvider.h"

namespace ecs::fsm {

// Provides whatever its function returns; the function value is its identifier.
class DynamicComponentProvider final : public IComponentProvider {
    LANG_CLASS(DynamicComponentProvider)

    explicit DynamicComponentProvider(Closure closure)
        : _closure(std::move(closure)) {}

    Identifier get_identifier() override { return _closure; }
    // A null function is "Null Function Pointer".
    lang::Ref<lang::Object> getComponent() override { return _closure(); }

    Closure _closure;
};

} // namespace ecs::fsm
