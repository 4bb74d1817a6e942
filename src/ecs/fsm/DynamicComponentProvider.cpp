#include "ecs/fsm/DynamicComponentProvider.h"

LANG_REGISTER(ecs::fsm::DynamicComponentProvider, "ecs.fsm.DynamicComponentProvider", ecs::fsm::IComponentProvider,
              [](auto& c) { c.template method<&ecs::fsm::DynamicComponentProvider::getComponent>("getComponent"); })
