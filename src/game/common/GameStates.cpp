/*
 * Registers the name alone, because the class deletes its constructor.
 */
#include "game/common/GameStates.h"

using com::dravik::zantrovel::common::GameStates;

LANG_REGISTER(GameStates, "com.dravik.zantrovel.common.GameStates", lang::Object)
