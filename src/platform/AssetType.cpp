// platform/AssetType.cpp
#include "platform/AssetType.h"

namespace platform {

const char* assetTypeName(AssetType type) {
    switch (type) {
    case AssetType::BINARY:
        return "BINARY";
    case AssetType::FONT:
        return "FONT";
    case AssetType::IMAGE:
        return "IMAGE";
    case AssetType::MUSIC:
        return "MUSIC";
    case AssetType::SOUND:
        return "SOUND";
    case AssetType::TEXT:
        return "TEXT";
    }
    // Reached only by a value that is none of the enumerators, such as a cast integer; callers
    // still get a printable text, never null.
    return "?";
}

} // namespace platform
