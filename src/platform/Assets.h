// platform/Assets.h
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>
#include "lang/Ref.h"
#include "platform/AssetType.h"

namespace platform {

namespace display {
class BitmapData;
}
namespace media {
class Sound;
}
namespace text {
class Font;
}

// Loads the program's asset files by id. The program registers its manifest (id to path, id to
// kind); paths resolve against the assets/ folder beside the executable. An id the manifest does
// not list, or lists as another kind, gives a trace line and no asset; a listed file that is
// missing or cannot be decoded is a lang::Error naming the id and the file.
class Assets {
public:
    using PathMap = std::unordered_map<std::string, std::string>;
    using TypeMap = std::unordered_map<std::string, AssetType>;

    // The maps are the manifest's own; `initialize` fills them and is called before the first lookup.
    static void registerManifest(void (*initialize)(), const PathMap& path, const TypeMap& type);

    // Checks every file of the manifest without decoding it: that it is a regular, readable file
    // whose first bytes are of its kind (AssetHeader). The first failure, in the order of the ids,
    // is a lang::Error naming the id and the file.
    static void checkFiles();
    // With the cache, the same BitmapData for the same id; without it, a new BitmapData each time.
    // Either way the file is decoded once (until clearCache) and its pixels shared copy-on-write.
    static lang::Ref<display::BitmapData> getBitmapData(const std::string& id, bool useCache = true);
    // SOUND and MUSIC assets; decoded once, one Sound per id.
    static lang::Ref<media::Sound> getSound(const std::string& id);
    static lang::Ref<text::Font> getFont(const std::string& id);
    // The file's bytes, of an asset of any kind.
    static std::optional<std::vector<unsigned char>> getBytes(const std::string& id);
    static std::optional<std::string> getText(const std::string& id);

    // The folder assets are read from: <folder of the executable>/assets unless set here.
    static std::filesystem::path root();
    static void setRoot(std::filesystem::path root);
    // Drops the cached assets (their sounds belong to the device that decoded them).
    static void clearCache();
    // Drops the cache, the manifest and the root (between tests).
    static void reset();
};

} // namespace platform
