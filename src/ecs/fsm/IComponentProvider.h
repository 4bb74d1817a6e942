// ecs/fsm/IComponentProvider.h
#pragma once

#include <variant>
#include "lang/Function.h"
#include "lang/Ref.h"
#include "lang/Registration.h"

namespace ecs::fsm {

// What a state holds for one component class: the component to put on when the state is entered,
// and an identifier that tells whether two providers stand for the same component.
class IComponentProvider : public lang::Object {
    LANG_CLASS(IComponentProvider)
    using Closure = lang::Function<lang::Ref<lang::Object>()>;
    // An object or class (by address) or a function value (by function identity).
    using Identifier = std::variant<const void*, Closure>;

    virtual Identifier get_identifier() = 0;
    virtual lang::Ref<lang::Object> getComponent() = 0;
};

} // namespace ecs::fsm
