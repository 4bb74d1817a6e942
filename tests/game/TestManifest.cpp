/*
 * Fills the two maps from the program's asset list, using an entry's id as its path too and
 * skipping the types left out.
 */
#include "game/TestManifest.h"

#include <algorithm>
#include "startup/AssetList.h"

namespace gametest {

void fillManifest(platform::Assets::PathMap& path, platform::Assets::TypeMap& types,
                  std::initializer_list<platform::AssetType> leftOut) {
    for (const AssetList::Entry& entry : AssetList::entries) {
        if (std::find(leftOut.begin(), leftOut.end(), entry.type) == leftOut.end()) {
            path[entry.id] = entry.id;
            types[entry.id] = entry.type;
        }
    }
}

} // namespace gametest
