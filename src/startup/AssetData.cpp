#include "startup/AssetData.h"

#include <array>
#include <string_view>
#include "lang/Error.h"
#include "platform/Assets.h"

namespace {

struct Entry {
    const char* id; // also the path
    std::string_view kind;
};

constexpr std::array<Entry, 24> kEntries = {{
    {"gfx/blood.png", "image"},   {"gfx/blood01.png", "image"},        {"gfx/gamer.png", "image"},
    {"gfx/gamer01.png", "image"}, {"gfx/gamer02.png", "image"},        {"gfx/gamer03.png", "image"},
    {"gfx/gamer04.png", "image"}, {"gfx/gamer05.png", "image"},        {"gfx/intro.png", "image"},
    {"gfx/killer.png", "image"},  {"gfx/panel.png", "image"},          {"gfx/recinto.png", "image"},
    {"gfx/text.png", "image"},    {"sfx/drel_zantrovel.mp3", "music"}, {"sfx/drel_zantrovel.wav", "sound"},
    {"sfx/hit1.wav", "sound"},    {"sfx/hit2.wav", "sound"},           {"sfx/hit3.wav", "sound"},
    {"sfx/jump.wav", "sound"},    {"sfx/music1.mp3", "music"},         {"sfx/music3.mp3", "music"},
    {"sfx/splat.wav", "sound"},   {"fonts/visitor1.ttf", "font"},      {"fonts/volter.ttf", "font"},
}};

// The kinds are written in lower case; the platform's values carry the same names in upper case.
platform::AssetType kindOf(std::string_view kind) {
    using platform::AssetType;
    constexpr std::pair<std::string_view, AssetType> kinds[] = {
        {"binary", AssetType::BINARY}, {"font", AssetType::FONT},   {"image", AssetType::IMAGE},
        {"music", AssetType::MUSIC},   {"sound", AssetType::SOUND}, {"text", AssetType::TEXT},
    };
    for (const auto& [name, value] : kinds) {
        if (name == kind) {
            return value;
        }
    }
    throw lang::Error("Unknown asset kind " + std::string(kind));
}

} // namespace

std::unordered_map<std::string, lang::Ref<lang::Object>> AssetData::library;
std::unordered_map<std::string, std::string> AssetData::path;
std::unordered_map<std::string, platform::AssetType> AssetData::type;
bool AssetData::initialized = false;

void AssetData::initialize() {
    if (initialized) {
        return;
    }
    for (const Entry& entry : kEntries) {
        path[entry.id] = entry.id;
        type[entry.id] = kindOf(entry.kind);
    }
    initialized = true;
}

// The platform reads the manifest through these; it includes no game header.
namespace {
[[maybe_unused]] const bool s_manifestRegistered =
    (platform::Assets::registerManifest(&AssetData::initialize, AssetData::path, AssetData::type), true);
} // namespace

LANG_REGISTER(AssetData, "AssetData", lang::Object, [](auto& c) {
    c.template staticField<&AssetData::library>("library")
        .template staticField<&AssetData::path>("path")
        .template staticField<&AssetData::type>("type")
        .template staticField<&AssetData::initialized>("initialized")
        .template staticMethod<&AssetData::initialize>("initialize");
})
