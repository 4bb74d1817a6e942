/*
 * Registers the score panel's component by name, with its number as a field.
 */
#include "game/components/Score.h"

using com::dravik::zantrovel::components::Score;

LANG_REGISTER(Score, "com.dravik.zantrovel.components.Score", lang::Object,
              [](auto& c) { c.constructor().template field<&Score::score>("score"); })
