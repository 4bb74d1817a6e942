// ecs/fsm/ComponentSingletonProvider.h
#pragma once

#include "ecs/fsm/IComponentProvider.h"
#include "lang/Class.h"

namespace ecs::fsm {

// Provides one instance of its class, made on first need; that instance is its identifier.
class ComponentSingletonProvider final : public IComponentProvider {
    LANG_CLASS(ComponentSingletonProvider)

    explicit ComponentSingletonProvider(const lang::Class& type)
        : componentType(&type) {}

    Identifier get_identifier() override { return static_cast<const void*>(getComponent().get()); }
    lang::Ref<lang::Object> getComponent() override {
        if (!instance) {
            instance = componentType->createInstance();
        }
        return instance;
    }

    const lang::Class* componentType;
    lang::Ref<lang::Object> instance;
};

} // namespace ecs::fsm
