#include "ecs/fsm/ComponentSingletonProvider.h"

LANG_REGISTER(ecs::fsm::ComponentSingletonProvider, "ecs.fsm.ComponentSingletonProvider", ecs::fsm::IComponentProvider,
              [](auto& c) {
                  c.template field<&ecs::fsm::ComponentSingletonProvider::instance>("instance")
                      .template method<&ecs::fsm::ComponentSingletonProvider::getComponent>("getComponent");
              })
