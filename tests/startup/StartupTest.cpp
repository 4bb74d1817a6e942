/*
 * Tests the start-up path from the opened window to the running game, along with asset lookup,
 * letterboxing and the document sprite's stage. Most tests pass a hook to GameRun, which calls it
 * after every frame, so checks tied to a moment pick their frame by number and returning false
 * ends the run. Statics of ApplicationMain are shared by the whole test program, so a test that
 * changes them puts them back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include "game/Main.h"
#include "game/Zantrovel.h"
#include "game/common/GameConfig.h"
#include "lang/Error.h"
#include "platform/Lib.h"
#include "platform/display/BitmapData.h"
#include "platform/display/LoaderInfo.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"
#include "startup/ApplicationMain.h"
#include "startup/DocumentClass.h"
#include "startup/GameRun.h"

namespace startup_tests {
namespace {

namespace zantrovel = com::dravik::zantrovel;
using platform::Lib;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

TEST(Startup, OpensTheWindowAndBuildsTheGameOnTheMainSpritesFirstFrame) {
    GameRun run;
    // Kept outside the hook so that later frames can compare their game with the one found in
    // frame 0.
    const zantrovel::Zantrovel* first = nullptr;
    run.run([&](GameRun& r) {
        if (r.frame() == 0) {
            const auto& settings = r.device().settings();
            EXPECT_TRUE(settings.has_value());
            EXPECT_EQ(settings->width, 800);
            EXPECT_EQ(settings->height, 600);
            EXPECT_EQ(settings->title, "Qel Zantrovel!");
            EXPECT_EQ(settings->flags, 0x8Cu) << "resizable, hardware, shaders allowed";
            EXPECT_EQ(Lib::package().file, "QelZantrovel");
            EXPECT_EQ(Lib::package().packageName, "com.dravik.zantrovel");
            EXPECT_EQ(Lib::package().version, "1.0.0");
            EXPECT_EQ(Lib::stage()->color, 0xFFFFFFu);
            EXPECT_EQ(Lib::stage()->align, platform::display::StageAlign::TOP_LEFT);
            EXPECT_EQ(Lib::stage()->scaleMode, platform::display::StageScaleMode::NO_SCALE);
            const auto& loaderInfo = Lib::current()->loaderInfo;
            EXPECT_TRUE(loaderInfo && !loaderInfo->loader) << "a loader info without a loader";
            EXPECT_EQ(Lib::current()->get_numChildren(), 1) << "only the Main sprite";
            EXPECT_EQ(r.entitiesWith("com.dravik.zantrovel.components.SplashScreen").size(), 0u)
                << "the game is built in the first frame and first updated in the next";
            first = r.game();
            EXPECT_NE(first, nullptr);
            EXPECT_EQ(first->container.get(), r.main());
            EXPECT_EQ(first->config->width, 800);
            EXPECT_EQ(first->config->height, 600);
        } else {
            EXPECT_EQ(r.game(), first) << "built once";
        }
        // The window closes after frame 122, which makes 123 frames, enough for the time at index
        // 121 to be read below.
        return r.frame() < 122;
    });
    // 61 frames a second on the device clock.
    const auto& times = run.device().frames().frameTimes();
    // Fatal, because the next line indexes up to 121.
    ASSERT_GE(times.size(), 122u);
    // Index 60 to 121 spans 61 frames, which is one second at 61 frames a second; the tolerance is
    // the length of one frame.
    EXPECT_NEAR(times[121] - times[60], 1.0, 1.0 / 61);
}

TEST(Startup, ResizingTheWindowKeepsThePlayfieldAndItsScale) {
    GameRun run;
    run.run([&](GameRun& r) {
        // The resize is pushed between frames, and the results are read five frames later, when
        // the stage has taken the new width. The playfield must still have the size it was built
        // with.
        if (r.frame() == 5) {
            r.device().pushResize(1024, 768, r.now());
        }
        if (r.frame() == 10) {
            EXPECT_EQ(Lib::stage()->get_stageWidth(), 1024);
            EXPECT_EQ(r.game()->config->width, 800);
            EXPECT_EQ(r.game()->config->height, 600);
            EXPECT_EQ(r.main()->scaleX, 1.0);
            EXPECT_EQ(r.main()->x, 0.0);
        }
        return r.frame() < 10;
    });
}

TEST(ApplicationMain, GetAssetLoadsAListedAssetByItsKindAndNamesAMissingOne) {
    // This run is never started; constructing it is enough for assets to be loaded.
    GameRun device;
    EXPECT_TRUE(ApplicationMain::getAsset("gfx/intro.png").as<platform::display::BitmapData>());
    EXPECT_EQ(ApplicationMain::getAsset("gfx/intro.png").as<platform::display::BitmapData>()->get_width(), 400);
    EXPECT_TRUE(ApplicationMain::getAsset("sfx/hit1.wav").as<platform::media::Sound>());
    EXPECT_TRUE(ApplicationMain::getAsset("sfx/music3.mp3").as<platform::media::Sound>());
    EXPECT_TRUE(ApplicationMain::getAsset("fonts/volter.ttf").as<platform::text::Font>());
    // The last id differs from the listed gfx/intro.png only in its capitals, so the lookup must
    // respect case. The message has to repeat the id exactly as it was asked for.
    for (const char* id : {"gfx/obstacle.png", "", "gfx/INTRO.png"}) {
        EXPECT_THAT([&] { ApplicationMain::getAsset(id); },
                    ThrowsMessage<lang::Error>(StrEq(std::string("Asset does not exist: ") + id)));
    }
}

TEST(ApplicationMain, ApplyScaleLetterboxesTheRoot) {
    struct Row {
        int forceWidth, forceHeight;
        double scale, x, y;
        platform::device::Rect barA, barB;
    };
    // The stage is 800 by 600 and the scale is the smaller of the two ratios. For 400 by 400 that
    // is 1.5, giving a 600 wide picture with 200 left over, 100 on each side. For 800 by 300 it is
    // 1.0, leaving 300 in height, 150 above and 150 below.
    const Row rows[] = {
        // Wider stage: margins left and right.
        {400, 400, 1.5, 100, 0, {0, 0, 100, 600}, {700, 0, 100, 600}},
        // Taller stage: margins above and below.
        {800, 300, 1.0, 0, 150, {0, 0, 800, 150}, {0, 450, 800, 150}},
    };
    GameRun run;
    run.run([&](GameRun&) {
        for (const auto& row : rows) {
            SCOPED_TRACE(row.forceWidth);
            // Each row gets new bars, so the bounds read below come from this row's painting
            // alone.
            ApplicationMain::barA = lang::make<platform::display::Sprite>();
            ApplicationMain::barB = lang::make<platform::display::Sprite>();
            ApplicationMain::forceWidth = row.forceWidth;
            ApplicationMain::forceHeight = row.forceHeight;
            ApplicationMain::applyScale();
            const auto& root = *Lib::current();
            EXPECT_DOUBLE_EQ(root.scaleX, row.scale);
            EXPECT_DOUBLE_EQ(root.scaleY, row.scale);
            EXPECT_DOUBLE_EQ(root.x, row.x);
            EXPECT_DOUBLE_EQ(root.y, row.y);
            const std::pair<lang::Ref<platform::display::Sprite>, platform::device::Rect> bars[] = {
                {ApplicationMain::barA, row.barA}, {ApplicationMain::barB, row.barB}};
            for (const auto& [bar, rect] : bars) {
                const auto bounds = bar->graphics->bounds();
                // The bounds are optional. An unpainted bar is recorded as a failure and skipped,
                // so the other bar and the remaining rows are still checked.
                if (!bounds) {
                    ADD_FAILURE() << "a bar with nothing painted";
                    continue;
                }
                EXPECT_DOUBLE_EQ(bounds->x, rect.x);
                EXPECT_DOUBLE_EQ(bounds->y, rect.y);
                EXPECT_DOUBLE_EQ(bounds->width, rect.width);
                EXPECT_DOUBLE_EQ(bounds->height, rect.height);
            }
        }
        // Drops the sprites and the forced size while the run is still alive, since the statics
        // would otherwise carry them into later tests.
        ApplicationMain::barA = nullptr;
        ApplicationMain::barB = nullptr;
        ApplicationMain::forceWidth = ApplicationMain::forceHeight = 0;
        return false;
    });
}

TEST(DocumentClass, ItsStageIsTheRootsEvenOffTheDisplayList) {
    GameRun run;
    run.run([&](GameRun&) {
        auto document = lang::make<DocumentClass>();
        EXPECT_EQ(document->get_stage(), Lib::stage().get());
        // The contrast: an ordinary sprite that was never added to the display list has no stage.
        EXPECT_EQ(lang::make<zantrovel::Main>()->get_stage(), nullptr);
        return false;
    });
}

} // namespace
} // namespace startup_tests
