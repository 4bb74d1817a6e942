#include "game/components/Position.h"

using com::dravik::zantrovel::components::Position;

LANG_REGISTER(Position, "com.dravik.zantrovel.components.Position", lang::Object,
              [](auto& c) { c.constructor().template field<&Position::rotation>("rotation"); })
