/*
 * Registers the class name alone, with no by-name access to the depths.
 */
#include "game/common/DisplayDepths.h"

using com::dravik::zantrovel::common::DisplayDepths;

LANG_REGISTER(DisplayDepths, "com.dravik.zantrovel.common.DisplayDepths", lang::Object)
