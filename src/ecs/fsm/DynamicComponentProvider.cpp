/*
 * Registers the provider that asks a function for its component, with that function as the by-name
 * identifier.
 */
#include "ecs/fsm/DynamicComponentProvider.h"

namespace {

// By name the identifier is the value it stands for.
lang::Dynamic identifierByName(ecs::fsm::DynamicComponentProvider& provider) {
    // The function is wrapped, not called, so reading the identifier makes no component; what the
    // function would return plays no part in comparing providers.
    return lang::detail::toDynamic(provider._closure);
}

} // namespace

LANG_REGISTER(ecs::fsm::DynamicComponentProvider, "ecs.fsm.DynamicComponentProvider", ecs::fsm::IComponentProvider,
              [](auto& c) {
                  using ecs::fsm::DynamicComponentProvider;
                  c.template property<&identifierByName>("identifier")
                      .template field<&DynamicComponentProvider::_closure>("_closure")
                      .template method<&identifierByName>("get_identifier")
                      .template method<&DynamicComponentProvider::getComponent>("getComponent");
              })
