// platform/Assets.cpp
#include "platform/Assets.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <span>
#include <utility>
#include "lang/Error.h"
#include "lang/Trace.h"
#include "platform/AssetHeader.h"
#include "platform/Lib.h"
#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"

namespace platform {

namespace {

// Everything the asset functions share. path and type point to maps owned by whoever registered
// them, so those maps must outlive their use here.
struct State {
    void (*initialize)() = nullptr;
    const Assets::PathMap* path = nullptr;
    const Assets::TypeMap* type = nullptr;
    bool initialized = false;
    std::optional<std::filesystem::path> root;
    std::unordered_map<std::string, lang::Ref<display::BitmapData>> images;
    // Each image file decoded once: every bitmap data of an id shares these pixels until it writes.
    std::unordered_map<std::string, device::Image> decodedImages;
    std::unordered_map<std::string, lang::Ref<media::Sound>> sounds;
    std::unordered_map<std::string, lang::Ref<text::Font>> fonts;
};

// Built on the first call, so a manifest can be registered even while other static objects are
// still being constructed.
State& state() {
    static State s;
    return s;
}

std::filesystem::path executableFolder() {
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        throw lang::Error("Assets: cannot find the program's folder (/proc/self/exe): " + error.message());
    }
    return exe.parent_path();
}

// Stands for "no restriction" in lookUp, which recognises it by its number of kinds; a new
// AssetType must be added here too.
const std::initializer_list<AssetType> kAnyKind = {AssetType::BINARY, AssetType::FONT,  AssetType::IMAGE,
                                                   AssetType::MUSIC,  AssetType::SOUND, AssetType::TEXT};

std::string joinNames(std::initializer_list<AssetType> kinds) {
    std::string names;
    for (AssetType kind : kinds) {
        names += names.empty() ? "" : " or ";
        names += assetTypeName(kind);
    }
    return names;
}

// The state with its manifest filled, which happens before the first lookup.
const State& manifest() {
    State& s = state();
    if (!s.initialized && s.initialize) {
        // Set before the call, so a lookup made from inside initialize does not start it again. If
        // initialize throws, it is not retried until the manifest is registered anew.
        s.initialized = true;
        s.initialize();
    }
    return s;
}

// The path of a listed id of one of the kinds; otherwise a trace line and nothing.
std::optional<std::string> lookUp(const std::string& id, std::initializer_list<AssetType> kinds,
                                  const lang::PosInfos& pos) {
    const State& s = manifest();
    if (s.type && s.path) {
        auto type = s.type->find(id);
        auto path = s.path->find(id);
        // An id counts as listed only when both maps have it; one with a path but no type is
        // reported as missing.
        if (type != s.type->end() && path != s.path->end()) {
            for (AssetType kind : kinds) {
                if (type->second == kind) {
                    return path->second;
                }
            }
        }
    }
    // For sounds this reads " of type SOUND or MUSIC"; when every kind is accepted, the type is
    // left out of the message.
    const std::string kind = kinds.size() == kAnyKind.size() ? "" : " of type " + joinNames(kinds);
    lang::trace("There is no asset" + kind + " with id \"" + id + "\"", pos);
    return std::nullopt;
}

std::string describe(const std::string& id, const std::filesystem::path& file) {
    return "asset \"" + id + "\" (file " + file.string() + ")";
}

// The file of a manifest path, which must stay inside the asset folder.
std::filesystem::path fileOf(const std::string& id, const std::string& relative) {
    const std::filesystem::path path(relative);
    bool escapes = path.is_absolute() || relative.empty();
    // Compares whole path parts, so "a..b.png" is accepted, while "x/../y.png" is refused even
    // though it would end up inside the folder.
    for (const auto& part : path) {
        escapes = escapes || part == "..";
    }
    if (escapes) {
        throw lang::Error("Cannot load asset \"" + id + "\": its path \"" + relative + "\" leaves the asset folder");
    }
    return Assets::root() / path;
}

// Opens the file of an asset for reading; a missing, unreadable or non-regular file is an error.
std::ifstream openFile(const std::string& id, const std::filesystem::path& file) {
    // With an error code, status does not throw for a missing file; that case passes both tests
    // below and is reported by the failed open. Testing the type first matters because opening a
    // folder can succeed and opening a pipe can block.
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::directory) {
        throw lang::Error("Cannot load " + describe(id, file) + ": it is a folder, not a file");
    }
    if (std::filesystem::exists(status) && status.type() != std::filesystem::file_type::regular) {
        throw lang::Error("Cannot load " + describe(id, file) + ": it is not a regular file");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw lang::Error("Cannot load " + describe(id, file) + ": the file is missing or unreadable");
    }
    return in;
}

std::vector<unsigned char> readFile(const std::string& id, const std::filesystem::path& file) {
    std::ifstream in = openFile(id, file);
    std::vector<unsigned char> bytes;
    // Both the stream buffer and the growing vector can throw here, so a failure is reworded to
    // name the asset.
    try {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception& error) {
        throw lang::Error("Cannot load " + describe(id, file) + ": reading it failed: " + error.what());
    }
    if (in.bad()) {
        throw lang::Error("Cannot load " + describe(id, file) + ": reading it failed");
    }
    return bytes;
}

device::Device& deviceFor(const std::string& id) {
    device::Device* device = Lib::device();
    if (!device) {
        throw lang::Error("Cannot load asset \"" + id + "\": no device; call Lib::setDevice first");
    }
    return *device;
}

// Runs a decoder; its failure (out of memory too) becomes an error that names the id and the file.
template <class Decode>
auto decoded(const std::string& id, const std::filesystem::path& file, Decode decode) {
    // Also works for a decode that returns nothing, as checkFiles uses it.
    try {
        return decode();
    } catch (const std::exception& error) {
        throw lang::Error("Cannot load " + describe(id, file) + ": " + error.what());
    }
}

} // namespace

void Assets::registerManifest(void (*initialize)(), const PathMap& path, const TypeMap& type) {
    State& s = state();
    // Only pointers are stored; the maps may still be empty, since initialize fills them at the
    // next lookup. Objects already cached from an earlier manifest stay until clearCache.
    s.initialize = initialize;
    s.path = &path;
    s.type = &type;
    s.initialized = false;
}

void Assets::checkFiles() {
    const State& s = manifest();
    if (!s.path || !s.type) {
        return;
    }
    std::vector<std::pair<std::string, std::string>> entries(s.path->begin(), s.path->end());
    // Sorted by id, so with several broken files the same one is reported on each run, whatever
    // the order of the map.
    std::sort(entries.begin(), entries.end());
    for (const auto& [id, relative] : entries) {
        const auto kind = s.type->find(id);
        if (kind == s.type->end()) {
            continue;
        }
        const auto file = fileOf(id, relative);
        std::ifstream in = openFile(id, file);
        std::array<unsigned char, AssetHeader::kLength> head{};
        // A file shorter than the header sets the fail bit but not the bad bit, so it is no read
        // error. gcount gives the real length: a 10-byte file is checked as 10 bytes, without the
        // zero padding.
        in.read(reinterpret_cast<char*>(head.data()), head.size());
        if (in.bad()) {
            throw lang::Error("Cannot load " + describe(id, file) + ": reading it failed");
        }
        const std::span<const unsigned char> read(head.data(), static_cast<size_t>(in.gcount()));
        decoded(id, file, [&] { AssetHeader::check(kind->second, read); });
    }
}

lang::Ref<display::BitmapData> Assets::getBitmapData(const std::string& id, bool useCache) {
    State& s = state();
    if (useCache) {
        // A hit returns before lookUp, so it neither needs the manifest nor touches the disk. The
        // caller gets the same object as earlier cached calls, and changes to it are seen by all
        // of them.
        if (auto cached = s.images.find(id); cached != s.images.end()) {
            return cached->second;
        }
    }
    auto relative = lookUp(id, {AssetType::IMAGE}, LANG_POS);
    if (!relative) {
        return nullptr;
    }
    // Consulted even when useCache is false: such a call gets a new BitmapData that is not stored,
    // but the file is still decoded only once.
    auto image = s.decodedImages.find(id);
    if (image == s.decodedImages.end()) {
        const auto file = fileOf(id, *relative);
        const auto bytes = readFile(id, file);
        auto& codecs = deviceFor(id).codecs();
        // The entry is added only after decoding succeeds, so a failed image leaves nothing behind
        // and the next call tries again.
        image = s.decodedImages.emplace(id, decoded(id, file, [&] { return codecs.decodeImage(bytes, id); })).first;
    }
    auto bitmapData = lang::make<display::BitmapData>(image->second, id);
    if (useCache) {
        s.images[id] = bitmapData;
    }
    return bitmapData;
}

lang::Ref<media::Sound> Assets::getSound(const std::string& id) {
    State& s = state();
    if (auto cached = s.sounds.find(id); cached != s.sounds.end()) {
        return cached->second;
    }
    auto relative = lookUp(id, {AssetType::SOUND, AssetType::MUSIC}, LANG_POS);
    if (!relative) {
        return nullptr;
    }
    // at cannot throw here, because lookUp has just found the id in this same map. The flag tells
    // the decoder which of the two accepted kinds it is loading.
    const bool music = s.type->at(id) == AssetType::MUSIC;
    const auto file = fileOf(id, *relative);
    const auto bytes = readFile(id, file);
    auto& audio = deviceFor(id).audio();
    auto data = decoded(id, file, [&] { return audio.decode(bytes, id, music); });
    auto sound = lang::make<media::Sound>(std::move(data));
    s.sounds[id] = sound;
    return sound;
}

lang::Ref<text::Font> Assets::getFont(const std::string& id) {
    State& s = state();
    if (auto cached = s.fonts.find(id); cached != s.fonts.end()) {
        return cached->second;
    }
    auto relative = lookUp(id, {AssetType::FONT}, LANG_POS);
    if (!relative) {
        return nullptr;
    }
    const auto file = fileOf(id, *relative);
    const auto bytes = readFile(id, file);
    auto& codecs = deviceFor(id).codecs();
    auto face = decoded(id, file, [&] { return codecs.decodeFont(bytes, id); });
    auto font = lang::make<text::Font>(std::move(face));
    // Registration happens once per load, since later calls return from the cache above;
    // clearCache undoes it through forgetAll.
    text::Font::registerFont(font);
    s.fonts[id] = font;
    return font;
}

// Accepts an asset of any kind and reads the file anew on each call. Only an unlisted id gives
// nullopt: an empty file gives an empty vector, and a file that cannot be read throws.
std::optional<std::vector<unsigned char>> Assets::getBytes(const std::string& id) {
    auto relative = lookUp(id, kAnyKind, LANG_POS);
    if (!relative) {
        return std::nullopt;
    }
    return readFile(id, fileOf(id, *relative));
}

std::optional<std::string> Assets::getText(const std::string& id) {
    auto relative = lookUp(id, kAnyKind, LANG_POS);
    if (!relative) {
        return std::nullopt;
    }
    auto bytes = readFile(id, fileOf(id, *relative));
    // The bytes are taken over unchanged: no encoding is converted, and line ends or a byte order
    // mark stay in the text.
    return std::string(bytes.begin(), bytes.end());
}

std::filesystem::path Assets::root() {
    State& s = state();
    // Worked out on first use and then kept. A root given by setRoot beforehand means the
    // program's folder is never looked up.
    if (!s.root) {
        s.root = executableFolder() / "assets";
    }
    return *s.root;
}

void Assets::setRoot(std::filesystem::path root) {
    // Affects files opened from now on; images, sounds and fonts already cached still come from
    // the old folder until clearCache.
    state().root = std::move(root);
}

void Assets::clearCache() {
    // Both image maps must go: with decodedImages left, a new BitmapData would still get the old
    // pixels. The manifest and the root are kept, so assets can be loaded again right away.
    State& s = state();
    s.images.clear();
    s.decodedImages.clear();
    s.sounds.clear();
    s.fonts.clear();
    text::Font::forgetAll();
}

void Assets::reset() {
    // Runs first because the registered fonts live outside State, where replacing it would not
    // reach them. Afterwards lookups find nothing until registerManifest is called again, and the
    // root returns to its default.
    clearCache();
    state() = State{};
}

} // namespace platform
