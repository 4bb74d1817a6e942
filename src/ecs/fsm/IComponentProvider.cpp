/*
 * Registers the abstract provider base, with no constructor and getComponent as its by-name
 * method.
 */
#include "ecs/fsm/IComponentProvider.h"

LANG_REGISTER(ecs::fsm::IComponentProvider, "ecs.fsm.IComponentProvider", lang::Object,
              [](auto& c) { c.template method<&ecs::fsm::IComponentProvider::getComponent>("getComponent"); })
