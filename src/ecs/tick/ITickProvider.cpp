#include "ecs/tick/ITickProvider.h"

LANG_REGISTER(ecs::tick::ITickProvider, "ecs.tick.ITickProvider", lang::Object,
              [](auto& c) { c.template field<&ecs::tick::ITickProvider::playing>("playing"); })
