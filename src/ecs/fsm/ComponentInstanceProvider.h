// ecs/fsm/ComponentInstanceProvider.h
#pragma once

#include "ecs/fsm/IComponentProvider.h"

namespace ecs::fsm {

// Provides one given instance every time; the instance is its identifier.
class ComponentInstanceProvider final : public IComponentProvider {
    LANG_CLASS(ComponentInstanceProvider)

    explicit ComponentInstanceProvider(lang::Ref<lang::Object> instance)
        : instance(std::move(instance)) {}

    Identifier get_identifier() override { return static_cast<const void*>(instance.get()); }
    lang::Ref<lang::Object> getComponent() override { return instance; }

    lang::Ref<lang::Object> instance;
};

} // namespace ecs::fsm
