// startup/AssetList.h
#pragma once

#include "platform/AssetType.h"

// Every asset of the program: its id, which is also its path under assets/, and its kind. Plain
// data with nothing of start-up behind it: AssetData makes the program's manifest of it, and the
// game's tests, which do not link start-up, build theirs from it.
struct AssetList final {
    struct Entry {
        const char* id;
        platform::AssetType type;
    };
    static constexpr Entry entries[] = {
        {"gfx/blood.png", platform::AssetType::IMAGE},          {"gfx/blood01.png", platform::AssetType::IMAGE},
        {"gfx/gamer.png", platform::AssetType::IMAGE},          {"gfx/gamer01.png", platform::AssetType::IMAGE},
        {"gfx/gamer02.png", platform::AssetType::IMAGE},        {"gfx/gamer03.png", platform::AssetType::IMAGE},
        {"gfx/gamer04.png", platform::AssetType::IMAGE},        {"gfx/gamer05.png", platform::AssetType::IMAGE},
        {"gfx/intro.png", platform::AssetType::IMAGE},          {"gfx/killer.png", platform::AssetType::IMAGE},
        {"gfx/panel.png", platform::AssetType::IMAGE},          {"gfx/recinto.png", platform::AssetType::IMAGE},
        {"gfx/text.png", platform::AssetType::IMAGE},           {"sfx/drel_zantrovel.mp3", platform::AssetType::MUSIC},
        {"sfx/drel_zantrovel.wav", platform::AssetType::SOUND}, {"sfx/hit1.wav", platform::AssetType::SOUND},
        {"sfx/hit2.wav", platform::AssetType::SOUND},           {"sfx/hit3.wav", platform::AssetType::SOUND},
        {"sfx/jump.wav", platform::AssetType::SOUND},           {"sfx/music1.mp3", platform::AssetType::MUSIC},
        {"sfx/music3.mp3", platform::AssetType::MUSIC},         {"sfx/splat.wav", platform::AssetType::SOUND},
        {"fonts/visitor1.ttf", platform::AssetType::FONT},      {"fonts/volter.ttf", platform::AssetType::FONT},
    };
};
