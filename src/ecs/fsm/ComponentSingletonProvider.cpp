/*
 * Registers the provider that makes its component once, with an identifier that by-name callers
 * receive as the component itself.
 */
#include "ecs/fsm/ComponentSingletonProvider.h"

namespace {

// By name the identifier is the value it stands for.
lang::Dynamic identifierByName(ecs::fsm::ComponentSingletonProvider& provider) {
    // Goes through getComponent, so merely reading the identifier creates the instance when there
    // is none yet.
    return provider.getComponent();
}

} // namespace

LANG_REGISTER(ecs::fsm::ComponentSingletonProvider, "ecs.fsm.ComponentSingletonProvider", ecs::fsm::IComponentProvider,
              [](auto& c) {
                  using ecs::fsm::ComponentSingletonProvider;
                  // The instance field, unlike the identifier, is read without creating anything
                  // and is null until the first need.
                  c.template property<&identifierByName>("identifier")
                      .template field<&ComponentSingletonProvider::componentType>("componentType")
                      .template field<&ComponentSingletonProvider::instance>("instance")
                      .template method<&identifierByName>("get_identifier")
                      .template method<&ComponentSingletonProvider::getComponent>("getComponent");
              })
