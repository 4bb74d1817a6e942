#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include "platform/Assets.h"
#include "platform/Fakes.h"
#include "platform/Lib.h"
#include "platform/display/BitmapData.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"

using platform::Assets;
using platform::AssetType;
using platform::Lib;
using testing::MatchesRegex;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

// A manifest the way the game's is: class-level maps that its initialize fills.
Assets::PathMap s_path;
Assets::TypeMap s_type;
int s_initializations = 0;

void initialize() {
    ++s_initializations;
    const std::tuple<const char*, const char*, AssetType> entries[] = {
        {"gfx/a.img", "gfx/a.img", AssetType::IMAGE},     {"gfx/missing.png", "gfx/missing.png", AssetType::IMAGE},
        {"gfx/bad.img", "gfx/bad.img", AssetType::IMAGE}, {"gfx/escape.png", "../outside.png", AssetType::IMAGE},
        {"sfx/s.wav", "sfx/s.wav", AssetType::SOUND},     {"sfx/m.mp3", "sfx/m.mp3", AssetType::MUSIC},
        {"fonts/f.ttf", "fonts/f.ttf", AssetType::FONT},  {"data/t.txt", "data/t.txt", AssetType::TEXT},
    };
    for (const auto& [id, path, type] : entries) {
        s_path[id] = path;
        s_type[id] = type;
    }
}

class AssetsTest : public testing::Test {
protected:
    // Other builds may run these tests at the same time: one folder per process.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("assets-test-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());

    void SetUp() override {
        s_path.clear();
        s_type.clear();
        s_initializations = 0;
        write("gfx/a.img", std::string("IMG\x04\x03", 5));
        write("gfx/bad.img", "garbage");
        write("sfx/s.wav", "wave");
        write("sfx/m.mp3", "music");
        write("fonts/f.ttf", "TTFTest Sans");
        write("data/t.txt", "hello\n");
        Assets::registerManifest(&initialize, s_path, s_type);
        Assets::setRoot(root);
        Lib::setDevice(std::make_unique<platform::headless::HeadlessDevice>(
            nullptr, std::make_unique<fakes::FakeCodecs>(), platform::headless::HeadlessAudio::fixedDuration(0.5)));
    }
    void TearDown() override {
        Lib::reset();
        Assets::reset();
        std::filesystem::remove_all(root);
    }
    void write(const std::string& relative, const std::string& bytes) {
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative, std::ios::binary) << bytes;
    }
    std::string file(const std::string& relative) { return (root / relative).string(); }
};

} // namespace

TEST_F(AssetsTest, AnUnlistedIdOrAnotherKindIsTracedAndGivesNothing) {
    struct Row {
        const char* what;
        std::function<bool()> load; // true when an asset came back
        const char* message;
    };
    const Row rows[] = {
        {"unlisted image", [] { return bool(Assets::getBitmapData("gfx/nope.png", false)); },
         "There is no asset of type IMAGE with id \"gfx/nope.png\""},
        {"sound as image", [] { return bool(Assets::getBitmapData("sfx/s.wav")); },
         "There is no asset of type IMAGE with id \"sfx/s.wav\""},
        {"image as sound", [] { return bool(Assets::getSound("gfx/a.img")); },
         "There is no asset of type SOUND or MUSIC with id \"gfx/a.img\""},
        {"music as font", [] { return bool(Assets::getFont("sfx/m.mp3")); },
         "There is no asset of type FONT with id \"sfx/m.mp3\""},
        {"unlisted bytes", [] { return bool(Assets::getBytes("x")); }, "There is no asset with id \"x\""},
        {"unlisted text", [] { return bool(Assets::getText("x")); }, "There is no asset with id \"x\""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        testing::internal::CaptureStdout();
        const bool loaded = row.load();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(loaded);
        EXPECT_EQ(out.substr(0, 7), "Assets:");
        EXPECT_THAT(out, MatchesRegex("Assets:[0-9]+: .*"));
        EXPECT_EQ(out.substr(out.find(": ") + 2), std::string(row.message) + "\n");
    }
    EXPECT_EQ(s_initializations, 1) << "the manifest is filled once, before the first lookup";
}

TEST_F(AssetsTest, AListedFileThatIsMissingCorruptOrOutsideIsAnErrorNamingIdAndFile) {
    struct Row {
        std::function<void()> load;
        std::string message;
    };
    const Row rows[] = {
        {[] { Assets::getBitmapData("gfx/missing.png"); }, "Cannot load asset \"gfx/missing.png\" (file " +
                                                               file("gfx/missing.png") +
                                                               "): the file is missing or unreadable"},
        {[] { Assets::getBitmapData("gfx/bad.img", false); },
         "Cannot load asset \"gfx/bad.img\" (file " + file("gfx/bad.img") + "): not an image: gfx/bad.img"},
        {[] { Assets::getBitmapData("gfx/escape.png"); },
         "Cannot load asset \"gfx/escape.png\": its path \"../outside.png\" leaves the asset folder"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        EXPECT_THAT(row.load, ThrowsMessage<lang::Error>(StrEq(row.message)));
    }
    std::filesystem::remove(root / "sfx/s.wav");
    EXPECT_THAT([] { Assets::getSound("sfx/s.wav"); },
                ThrowsMessage<lang::Error>(StrEq("Cannot load asset \"sfx/s.wav\" (file " + file("sfx/s.wav") +
                                                 "): the file is missing or unreadable")));
}

TEST_F(AssetsTest, TheCacheGivesTheSameBitmapDataAndNoCacheANewOneOfTheSameDecode) {
    auto cached = Assets::getBitmapData("gfx/a.img");
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->get_width(), 4);
    EXPECT_EQ(Assets::getBitmapData("gfx/a.img"), cached);
    write("gfx/a.img", std::string("IMG\x07\x02", 5));
    auto fresh = Assets::getBitmapData("gfx/a.img", false);
    EXPECT_NE(fresh, cached);
    EXPECT_NE(Assets::getBitmapData("gfx/a.img", false), fresh);
    EXPECT_EQ(fresh->get_width(), 4) << "the file is decoded once a run";
    Assets::clearCache();
    EXPECT_EQ(Assets::getBitmapData("gfx/a.img", false)->get_width(), 7) << "until the cache is cleared";
}

TEST_F(AssetsTest, BitmapDataOfOneFileSharePixelsUntilOneIsWritten) {
    auto a = Assets::getBitmapData("gfx/a.img", false);
    auto b = Assets::getBitmapData("gfx/a.img", false);
    ASSERT_EQ(a->image(), b->image()) << "one decode, shared";
    const auto shared = a->image();
    const uint32_t before = b->getPixel32(1, 2);
    const uint64_t version = a->version();

    a->setPixel32(1, 2, 0xFF123456u);
    a->setPixel32(9, 9, 0xFFFFFFFFu); // outside: nothing
    EXPECT_EQ(a->getPixel32(1, 2), 0xFF123456u);
    EXPECT_GT(a->version(), version);
    EXPECT_EQ(b->getPixel32(1, 2), before) << "the write stays its own";
    EXPECT_EQ(b->image(), shared);
    EXPECT_NE(a->image(), shared);
    EXPECT_EQ(shared->at(1, 2), before) << "pixels once handed out never change";
    EXPECT_EQ(Assets::getBitmapData("gfx/a.img", false)->getPixel32(1, 2), before);

    // Written again after being drawn: a new copy, so what the renderer holds stays as it was.
    const auto drawn = a->image();
    a->setPixel32(0, 0, 0xFF000000u);
    EXPECT_EQ(drawn->at(0, 0), before);
    EXPECT_EQ(a->image()->at(0, 0), 0xFF000000u);
    EXPECT_EQ(a->image()->at(1, 2), 0xFF123456u);
}

TEST_F(AssetsTest, SoundsFontsAndFilesLoadByKind) {
    auto sound = Assets::getSound("sfx/s.wav");
    auto music = Assets::getSound("sfx/m.mp3");
    ASSERT_TRUE(sound && music);
    EXPECT_EQ(Assets::getSound("sfx/s.wav"), sound) << "decoded once";
    EXPECT_DOUBLE_EQ(music->get_length(), 500);

    auto font = Assets::getFont("fonts/f.ttf");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->fontName, "Test Sans");
    EXPECT_EQ(platform::text::Font::find("Test Sans"), font->face()) << "text fields find it by name";

    EXPECT_EQ(Assets::getText("data/t.txt"), "hello\n");
    auto bytes = Assets::getBytes("gfx/a.img");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 5u);
}

TEST(Assets, TheRootIsTheAssetsFolderBesideTheProgram) {
    Assets::reset();
    const auto exe = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(Assets::root(), exe.parent_path() / "assets");
}

namespace {

// Files that pass the start-up check; a row of the test below breaks one or two of them.
Assets::PathMap s_goodPath;
Assets::TypeMap s_goodType;

void initializeGood() {
    const std::pair<const char*, AssetType> entries[] = {
        {"fonts/f.ttf", AssetType::FONT}, {"gfx/b.png", AssetType::IMAGE}, {"gfx/c.png", AssetType::IMAGE},
        {"sfx/m.mp3", AssetType::MUSIC},  {"sfx/s.wav", AssetType::SOUND},
    };
    for (const auto& [id, type] : entries) {
        s_goodPath[id] = id;
        s_goodType[id] = type;
    }
}

std::string pngHead(char widthHigh) {
    return std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0", 18) + widthHigh + std::string("\x10\0\0\0\x20", 5);
}

} // namespace

TEST_F(AssetsTest, CheckFilesReadsOnlyHeadersAndNamesTheFirstBrokenFileById) {
    using Break = std::function<void()>;
    const Break folder = [this] {
        std::filesystem::remove(root / "gfx/c.png");
        std::filesystem::create_directories(root / "gfx/c.png");
    };
    struct Row {
        const char* what;
        Break breakFiles;
        std::string error; // empty: passes
    };
    const Row rows[] = {
        {"all good", [] {}, ""},
        {"folder", folder,
         "Cannot load asset \"gfx/c.png\" (file " + file("gfx/c.png") + "): it is a folder, not a file"},
        {"missing", [this] { std::filesystem::remove(root / "sfx/s.wav"); },
         "Cannot load asset \"sfx/s.wav\" (file " + file("sfx/s.wav") + "): the file is missing or unreadable"},
        {"empty", [this] { write("gfx/b.png", ""); },
         "Cannot load asset \"gfx/b.png\" (file " + file("gfx/b.png") + "): the file is empty"},
        {"bomb", [this] { write("gfx/b.png", pngHead('\x4E')); },
         "Cannot load asset \"gfx/b.png\" (file " + file("gfx/b.png") +
             "): the image is 19984 x 32 pixels, beyond the limit of 8192 pixels a side and 64 MB decoded"},
        {"garbled font", [this] { write("fonts/f.ttf", "garbage"); },
         "Cannot load asset \"fonts/f.ttf\" (file " + file("fonts/f.ttf") + "): it is not a TrueType font"},
        {"music and image broken: the first id",
         [this] {
             write("sfx/m.mp3", "garbage");
             write("gfx/c.png", "garbage");
         },
         "Cannot load asset \"gfx/c.png\" (file " + file("gfx/c.png") + "): it is not a PNG image"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::filesystem::remove_all(root);
        write("fonts/f.ttf", std::string("\0\1\0\0\0\x0A", 6));
        write("gfx/b.png", pngHead('\0'));
        write("gfx/c.png", pngHead('\0'));
        write("sfx/m.mp3", "ID3\4");
        write("sfx/s.wav", std::string("RIFF\x24\0\0\0WAVE", 12));
        row.breakFiles();
        s_goodPath.clear();
        s_goodType.clear();
        Assets::registerManifest(&initializeGood, s_goodPath, s_goodType);
        if (row.error.empty()) {
            EXPECT_NO_THROW(Assets::checkFiles());
        } else {
            EXPECT_THAT([] { Assets::checkFiles(); }, ThrowsMessage<lang::Error>(StrEq(row.error)));
        }
    }
    // Loading a folder names the asset too, not only the start-up check.
    folder();
    EXPECT_THAT([] { Assets::getBitmapData("gfx/c.png", false); }, ThrowsMessage<lang::Error>(StrEq(rows[1].error)));
}
