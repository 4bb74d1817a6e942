// The game tests' asset manifests, built from the program's own list of assets.
#pragma once

#include <initializer_list>
#include "platform/AssetType.h"
#include "platform/Assets.h"

namespace gametest {

// Every asset of the program but those of the kinds left out. The list is start-up's plain data;
// the game tests do not link start-up.
void fillManifest(platform::Assets::PathMap& path, platform::Assets::TypeMap& types,
                  std::initializer_list<platform::AssetType> leftOut = {});

} // namespace gametest
