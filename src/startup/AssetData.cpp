/*
 * Turns the constant asset list into maps keyed by id and gives the platform those maps, with the
 * function that fills them, during static initialisation.
 */
#include "startup/AssetData.h"

#include "platform/Assets.h"
#include "startup/AssetList.h"

std::unordered_map<std::string, lang::Ref<lang::Object>> AssetData::library;
std::unordered_map<std::string, std::string> AssetData::path;
std::unordered_map<std::string, platform::AssetType> AssetData::type;
bool AssetData::initialized = false;

void AssetData::initialize() {
    if (initialized) {
        return;
    }
    for (const AssetList::Entry& entry : AssetList::entries) {
        path[entry.id] = entry.id;
        type[entry.id] = entry.type;
    }
    // Set last, so a fill cut short by an exception is repeated by the next call.
    initialized = true;
}

// The platform reads the manifest through these; it includes no game header.
namespace {
// Must stay below the map definitions: statics in one source file are constructed in order, and
// the maps are passed here.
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
