// bench/game/BenchManifest.h
#pragma once

#include "platform/Assets.h"
#include "startup/AssetList.h"

// The game benchmarks' asset manifest: the program's own list of assets.
inline platform::Assets::PathMap s_benchPath;
inline platform::Assets::TypeMap s_benchType;

inline void fillBenchManifest() {
    for (const AssetList::Entry& entry : AssetList::entries) {
        s_benchPath[entry.id] = entry.id;
        s_benchType[entry.id] = entry.type;
    }
}

inline void registerBenchManifest() {
    platform::Assets::registerManifest(&fillBenchManifest, s_benchPath, s_benchType);
}
