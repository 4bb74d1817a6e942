#include "ecs/core/IFamily.h"

LANG_REGISTER(ecs::core::IFamily, "ecs.core.IFamily", lang::Object,
              [](auto& c) { c.template field<&ecs::core::IFamily::nodeList>("nodeList"); })
