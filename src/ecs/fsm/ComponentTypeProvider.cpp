#include "ecs/fsm/ComponentTypeProvider.h"

LANG_REGISTER(ecs::fsm::ComponentTypeProvider, "ecs.fsm.ComponentTypeProvider", ecs::fsm::IComponentProvider,
              [](auto& c) { c.template method<&ecs::fsm::ComponentTypeProvider::getComponent>("getComponent"); })
