// ecs/fsm/ComponentTypeProvider.h
#pragma once

#include "ecs/fsm/IComponentProvider.h"
#include "lang/Class.h"

namespace ecs::fsm {

// Provides a new instance of its class on every call; the class is its identifier.
class ComponentTypeProvider final : public IComponentProvider {
    LANG_CLASS(ComponentTypeProvider)

    explicit ComponentTypeProvider(const lang::Class& type)
        : componentType(&type) {}

    Identifier get_identifier() override { return static_cast<const void*>(componentType); }
    lang::Ref<lang::Object> getComponent() override { return componentType->createInstance(); }

    const lang::Class* componentType;
};

} // namespace ecs::fsm
