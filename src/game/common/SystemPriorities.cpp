/*
 * Registers the name alone; the deleted constructor leaves nothing to build.
 */
#include "game/common/SystemPriorities.h"

using com::dravik::zantrovel::systems::SystemPriorities;

LANG_REGISTER(SystemPriorities, "com.dravik.zantrovel.systems.SystemPriorities", lang::Object)
