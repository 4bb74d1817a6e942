/*
 * Checks the asset manifest from two sides: as plain tables and by loading what it lists. The
 * first test compares the path and type tables with kListed, the expected contents, and shows that
 * filling them twice changes nothing. The AssetFiles tests install a headless device, register the
 * same tables with the platform and ask for assets by id. Adding or removing an asset therefore
 * means changing kListed as well, or the size checks fail.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include "platform/AssetType.h"
#include "platform/Assets.h"
#include "platform/Lib.h"
#include "platform/display/BitmapData.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/media/Sound.h"
#include "platform/sdl/Offscreen.h"
#include "platform/text/Font.h"
#include "startup/AssetData.h"

using platform::AssetType;

namespace {

struct Listed {
    const char* id;
    AssetType type;
};

// The whole manifest: 13 images, 3 pieces of music, 6 sounds, 2 fonts.
const Listed kListed[] = {
    {"gfx/blood.png", AssetType::IMAGE},          {"gfx/blood01.png", AssetType::IMAGE},
    {"gfx/gamer.png", AssetType::IMAGE},          {"gfx/gamer01.png", AssetType::IMAGE},
    {"gfx/gamer02.png", AssetType::IMAGE},        {"gfx/gamer03.png", AssetType::IMAGE},
    {"gfx/gamer04.png", AssetType::IMAGE},        {"gfx/gamer05.png", AssetType::IMAGE},
    {"gfx/intro.png", AssetType::IMAGE},          {"gfx/killer.png", AssetType::IMAGE},
    {"gfx/panel.png", AssetType::IMAGE},          {"gfx/recinto.png", AssetType::IMAGE},
    {"gfx/text.png", AssetType::IMAGE},           {"sfx/drel_zantrovel.mp3", AssetType::MUSIC},
    {"sfx/drel_zantrovel.wav", AssetType::SOUND}, {"sfx/hit1.wav", AssetType::SOUND},
    {"sfx/hit2.wav", AssetType::SOUND},           {"sfx/hit3.wav", AssetType::SOUND},
    {"sfx/jump.wav", AssetType::SOUND},           {"sfx/music1.mp3", AssetType::MUSIC},
    {"sfx/music3.mp3", AssetType::MUSIC},         {"sfx/splat.wav", AssetType::SOUND},
    {"fonts/visitor1.ttf", AssetType::FONT},      {"fonts/volter.ttf", AssetType::FONT},
};

} // namespace

TEST(AssetData, InitializeListsEveryAssetUnderItsOwnPathOnce) {
    AssetData::initialize();
    ASSERT_TRUE(AssetData::initialized);
    // Equal sizes together with a successful lookup of every listed id prove that the tables hold
    // no extra entry, since the ids in kListed are all different.
    EXPECT_EQ(AssetData::path.size(), std::size(kListed));
    EXPECT_EQ(AssetData::type.size(), std::size(kListed));
    EXPECT_TRUE(AssetData::library.empty());
    for (const auto& listed : kListed) {
        SCOPED_TRACE(listed.id);
        EXPECT_EQ(AssetData::path.at(listed.id), listed.id);
        EXPECT_EQ(AssetData::type.at(listed.id), listed.type);
    }
    EXPECT_FALSE(AssetData::type.contains(std::string("gfx/") + "obstacle.png"));

    // These are copies; references would compare the tables with themselves after the second call.
    const auto path = AssetData::path;
    const auto type = AssetData::type;
    AssetData::initialize();
    EXPECT_EQ(AssetData::path, path);
    EXPECT_EQ(AssetData::type, type);
}

class AssetFiles : public testing::Test {
protected:
    // A null renderer is enough because nothing is drawn here. The codecs and the sound decoder
    // come from the SDL code, so the files really are decoded.
    void SetUp() override {
        platform::Lib::setDevice(std::make_unique<platform::headless::HeadlessDevice>(
            nullptr, platform::sdl::makeCodecs(), &platform::sdl::decodeSound));
        // Another test may have dropped the registration.
        platform::Assets::registerManifest(&AssetData::initialize, AssetData::path, AssetData::type);
    }
    // Drops the device after each test, so the next one starts with its own.
    void TearDown() override { platform::Lib::reset(); }
};

// Every listed file is delivered and decodes as its kind, through the platform's own lookups.
TEST_F(AssetFiles, EveryListedAssetLoadsAsItsKind) {
    struct Size {
        const char* id;
        int width, height;
    };
    // Pictures missing from this table, such as gfx/panel.png, are only checked for a width above
    // zero.
    const Size sizes[] = {
        {"gfx/killer.png", 640, 32},  {"gfx/gamer01.png", 128, 32},  {"gfx/gamer02.png", 128, 32},
        {"gfx/gamer03.png", 128, 32}, {"gfx/gamer04.png", 128, 32},  {"gfx/gamer05.png", 128, 32},
        {"gfx/blood.png", 192, 32},   {"gfx/recinto.png", 400, 300}, {"gfx/intro.png", 400, 300},
    };
    for (const auto& listed : kListed) {
        SCOPED_TRACE(listed.id);
        switch (listed.type) {
        case AssetType::IMAGE: {
            auto bmd = platform::Assets::getBitmapData(listed.id, false);
            // A failed ASSERT ends the whole loop, so assets after the first null one stay
            // unchecked; a failed EXPECT lets it go on.
            ASSERT_NE(bmd, nullptr);
            EXPECT_GT(bmd->get_width(), 0);
            for (const auto& size : sizes) {
                // Comparing as std::string matters: == on two const char* would compare addresses,
                // not text.
                if (std::string(size.id) == listed.id) {
                    EXPECT_EQ(bmd->get_width(), size.width);
                    EXPECT_EQ(bmd->get_height(), size.height);
                }
            }
            break;
        }
        case AssetType::SOUND:
        case AssetType::MUSIC: {
            auto sound = platform::Assets::getSound(listed.id);
            ASSERT_NE(sound, nullptr);
            EXPECT_GT(sound->get_length(), 0);
            break;
        }
        case AssetType::FONT: {
            auto font = platform::Assets::getFont(listed.id);
            ASSERT_NE(font, nullptr);
            ASSERT_NE(font->face(), nullptr);
            EXPECT_FALSE(font->fontName.empty());
            // A font may load and still draw blanks, so the digits are rendered and the pixels
            // with a non-zero top byte, the alpha, are counted: 0x80FFFFFF >> 24 is 0x80 and
            // counts, 0x00FFFFFF >> 24 is 0 and does not.
            auto digits = font->face()->render("0123456789", 32, 0xFFFFFF);
            ASSERT_NE(digits, nullptr);
            int inked = 0;
            for (uint32_t pixel : digits->argb) {
                inked += (pixel >> 24) != 0;
            }
            EXPECT_GT(inked, 0);
            break;
        }
        default:
            ADD_FAILURE() << "unexpected kind";
        }
    }
}

// The kind decides which lookup finds an id: music and sounds both load as sounds, nothing else does.
TEST_F(AssetFiles, LookupsOfAnotherKindFindNothing) {
    EXPECT_NE(platform::Assets::getSound("sfx/music3.mp3"), nullptr);
    EXPECT_NE(platform::Assets::getSound("sfx/hit1.wav"), nullptr);
    EXPECT_EQ(platform::Assets::getSound("gfx/killer.png"), nullptr);
    EXPECT_EQ(platform::Assets::getBitmapData("fonts/visitor1.ttf", false), nullptr);
    EXPECT_EQ(platform::Assets::getFont("sfx/hit1.wav"), nullptr);
    EXPECT_EQ(platform::Assets::getBitmapData(std::string("gfx/") + "obstacle.png", false), nullptr);
}
