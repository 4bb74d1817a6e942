#include "ecs/fsm/IComponentProvider.h"

LANG_REGISTER(ecs::fsm::IComponentProvider, "ecs.fsm.IComponentProvider", lang::Object)
