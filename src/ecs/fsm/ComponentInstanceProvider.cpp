/*
 * Registers the fixed-instance provider for use by name, with its identifier read through a free
 * function instead of the C++ get_identifier.
 */
#include "ecs/fsm/ComponentInstanceProvider.h"

namespace {

// By name the identifier is the value it stands for.
lang::Dynamic identifierByName(ecs::fsm::ComponentInstanceProvider& provider) {
    // The C++ get_identifier yields just the object's address; this hands out the reference
    // itself, so a by-name caller gets a usable object.
    return provider.instance;
}

} // namespace

LANG_REGISTER(ecs::fsm::ComponentInstanceProvider, "ecs.fsm.ComponentInstanceProvider", ecs::fsm::IComponentProvider,
              [](auto& c) {
                  using ecs::fsm::ComponentInstanceProvider;
                  c.template property<&identifierByName>("identifier")
                      .template field<&ComponentInstanceProvider::instance>("instance")
                      .template method<&identifierByName>("get_identifier")
                      .template method<&ComponentInstanceProvider::getComponent>("getComponent");
              })
