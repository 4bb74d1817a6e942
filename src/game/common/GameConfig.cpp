/*
 * Registers the playfield size by name, with a constructor and both dimensions as fields.
 */
#include "game/common/GameConfig.h"

using com::dravik::zantrovel::common::GameConfig;

LANG_REGISTER(GameConfig, "com.dravik.zantrovel.common.GameConfig", lang::Object, [](auto& c) {
    c.constructor().template field<&GameConfig::width>("width").template field<&GameConfig::height>("height");
})
