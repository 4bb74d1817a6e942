#include "ecs/fsm/ComponentInstanceProvider.h"

LANG_REGISTER(ecs::fsm::ComponentInstanceProvider, "ecs.fsm.ComponentInstanceProvider", ecs::fsm::IComponentProvider,
              [](auto& c) {
                  c.template field<&ecs::fsm::ComponentInstanceProvider::instance>("instance")
                      .template method<&ecs::fsm::ComponentInstanceProvider::getComponent>("getComponent");
              })
