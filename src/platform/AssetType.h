// platform/AssetType.h
#pragma once

namespace platform {

// The kind of an asset, as the program's manifest records it.
enum class AssetType { BINARY, FONT, IMAGE, MUSIC, SOUND, TEXT };

const char* assetTypeName(AssetType type);

} // namespace platform
