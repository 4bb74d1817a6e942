/*
 * Registers the provider that makes a new component per call, with its class as the by-name
 * identifier.
 */
#include "ecs/fsm/ComponentTypeProvider.h"

namespace {

// By name the identifier is the value it stands for.
lang::Dynamic identifierByName(ecs::fsm::ComponentTypeProvider& provider) {
    // Wraps the class pointer and creates no component. Two providers of one class therefore count
    // as the same, although their components are different objects.
    return lang::detail::toDynamic(provider.componentType);
}

} // namespace

LANG_REGISTER(ecs::fsm::ComponentTypeProvider, "ecs.fsm.ComponentTypeProvider", ecs::fsm::IComponentProvider,
              [](auto& c) {
                  using ecs::fsm::ComponentTypeProvider;
                  c.template property<&identifierByName>("identifier")
                      .template field<&ComponentTypeProvider::componentType>("componentType")
                      .template method<&identifierByName>("get_identifier")
                      .template method<&ComponentTypeProvider::getComponent>("getComponent");
              })
