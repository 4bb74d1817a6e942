/*
 * Checks what the game's views show, partly by reading their fields and partly by drawing them on
 * a test device and comparing pixels. The fixture installs that device before each test and
 * supplies the expected pictures from the image assets. Drawn views appear on a white stage, so
 * expected colours are blended over white before they are compared with a small tolerance. Several
 * tests create views or call their members by name, which covers the lookup at run time as well as
 * the C++ interface.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <map>
#include <set>
#include "game/TestDevice.h"
#include "game/graphics/BackgroundView.h"
#include "game/graphics/BloodView.h"
#include "game/graphics/EnemyView.h"
#include "game/graphics/HitView.h"
#include "game/graphics/KillerView.h"
#include "game/graphics/ObstacleView.h"
#include "game/graphics/PlayingGameView.h"
#include "game/graphics/ScoreView.h"
#include "lang/CallSite.h"
#include "lang/Class.h"
#include "platform/Assets.h"
#include "platform/Random.h"
#include "platform/display/BitmapData.h"
#include "platform/text/Font.h"

namespace graphics = com::dravik::zantrovel::graphics;
using lang::Dynamic;
using platform::device::Pixels;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

class Views : public testing::Test {
protected:
    // Runs before each test body, so the device is in place before a view is constructed or drawn.
    void SetUp() override { gametest::installDevice(); }

    // Loads a picture on the first request and keeps it in a static map that outlives the single
    // test, so the returned reference does not depend on a temporary bitmap. The id must name an
    // image that loads.
    static const Pixels& sheet(const std::string& id) {
        static std::map<std::string, lang::Ref<platform::display::BitmapData>> loaded;
        // For a new id, operator[] inserts an empty Ref; binding it by reference lets the
        // assignment below fill the map entry itself.
        auto& bmd = loaded[id];
        if (!bmd) {
            bmd = platform::Assets::getBitmapData(id, false);
        }
        return *bmd->image();
    }

    // Compares pixel content rather than object identity, so it holds whether or not the view and
    // the cache share one bitmap. A null bitmap, or one without an image, counts as different.
    static bool sameImage(const lang::Ref<platform::display::BitmapData>& bmd, const std::string& id) {
        return bmd && bmd->image() && bmd->image()->argb == sheet(id).argb;
    }
};

// Blends a colour with straight alpha over opaque white; adding 127 before the division rounds to
// the nearest value. For 0x80FF00FF, alpha is 128, so green becomes (0 + 255 * 127 + 127) / 255 =
// 127 while red and blue stay 255, giving 0xFFFF7FFF.
uint32_t overWhite(uint32_t argb) {
    const uint32_t a = argb >> 24;
    auto channel = [&](int shift) {
        const uint32_t c = (argb >> shift) & 0xFF;
        return (c * a + 255 * (255 - a) + 127) / 255;
    };
    return 0xFF000000 | channel(16) << 16 | channel(8) << 8 | channel(0);
}

// Allows a difference of 2 per colour channel, so that rounding in the blending does not fail a
// test; alpha is ignored. 0xFFFF80FF and 0xFFFF7FFF differ by 1 in green and therefore match.
bool near(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16}) {
        // Converted to int because subtracting unsigned values would wrap round instead of going
        // negative.
        const int ca = static_cast<int>((a >> shift) & 0xFF);
        const int cb = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > 2) {
            return false;
        }
    }
    return true;
}

} // namespace

// Each image view, made from its class name alone, shows its own image at scale 2 with the
// anchor of its kind.
TEST_F(Views, ImageViewsShowTheirImageDoubledAtTheirAnchor) {
    struct Row {
        const char* name;
        const char* id;
        bool bottomCentre;
    };
    const Row rows[] = {
        {"BackgroundView", "gfx/recinto.png", false}, {"PreGameView", "gfx/intro.png", false},
        {"PostGameView", "gfx/intro.png", false},     {"CountdownGameStartView", "gfx/intro.png", false},
        {"PlayingGameView", "gfx/intro.png", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto* cls = lang::Class::resolve(std::string("com.dravik.zantrovel.graphics.") + row.name);
        // Stops here on an unknown name, since the lines below use the class through this pointer.
        ASSERT_NE(cls, nullptr);
        auto view = cls->createInstance();
        auto bmd = cls->getField(*view, "bmd").as<platform::display::BitmapData>();
        auto bmp = cls->getField(*view, "bmp").as<platform::display::Bitmap>();
        EXPECT_TRUE(sameImage(bmd, row.id));
        // Here identity matters: the bitmap on display must be the very object held in bmd, not an
        // equal copy.
        EXPECT_EQ(bmp->bitmapData, bmd);
        EXPECT_EQ(bmp->scaleX, 2.0);
        EXPECT_EQ(bmp->scaleY, 2.0);
        // The offsets are measured in the view's coordinates, where the bitmap already has its
        // doubled size, so the anchor is worked out from twice the picture's size.
        const double w = 2.0 * sheet(row.id).width;
        const double h = 2.0 * sheet(row.id).height;
        EXPECT_EQ(bmp->x, row.bottomCentre ? -w / 2 : 0);
        EXPECT_EQ(bmp->y, row.bottomCentre ? -h : 0);
    }
    // The start screen image is 400 x 300, so doubled its bottom centre lies at (400, 600).
    graphics::PlayingGameView playing;
    // The loop computes its expectations from the loaded picture and would accept any size; these
    // literal offsets also pin the size itself.
    EXPECT_EQ(playing.bmp->x, -400);
    EXPECT_EQ(playing.bmp->y, -600);
}

TEST_F(Views, ObstacleViewIsEmptyForItsUnlistedImage) {
    graphics::ObstacleView view;
    EXPECT_EQ(view.bmd, nullptr);
    // The Bitmap child exists even without bitmap data, so a view that has no picture can still be
    // built, measured and placed.
    EXPECT_EQ(view.bmp->get_width(), 0);
    EXPECT_EQ(view.bmp->x, 0);
    EXPECT_EQ(view.bmp->y, 0);
}

TEST_F(Views, KillerViewShowsCellZeroCentredAtScaleTwo) {
    auto view = lang::make<graphics::KillerView>();
    // Frame 0 comes first in walk_left, which is why cell zero is expected although update has not
    // been called.
    EXPECT_EQ(view->activeId, "walk_left");
    view->x = 100;
    view->y = 100;
    const Pixels shot = gametest::draw(view, 200, 200);
    const Pixels& cells = sheet("gfx/killer.png");
    // At 40 pixels per cell a 640-pixel row holds 16 cells, and cell zero is the top left 40 x 32
    // pixels.
    ASSERT_EQ(cells.width, 640);
    // Counting gives one failure message instead of up to 8000, one for each pixel scanned.
    int mismatches = 0;
    // The scan goes beyond the cell, by 8 rows above and below and 10 columns on either side, so a
    // cell drawn too large or out of place is noticed too.
    for (int y = 60; y < 140; ++y) {
        for (int x = 50; x < 150; ++x) {
            // The origin is the centre of the 80 x 64 scaled cell, so half that size is taken off:
            // x = 60 gives cx = 0 and x = 139 gives cx = 79.
            const int cx = x - (100 - 40);
            const int cy = y - (100 - 32);
            const bool inCell = cx >= 0 && cx < 80 && cy >= 0 && cy < 64;
            // Halving maps each 2 x 2 block on screen to one source pixel, so cx 78 and 79 both
            // read column 39. The inCell test must come first, because -1 / 2 is 0 in C++ and
            // would read a real column.
            const uint32_t want = inCell ? overWhite(cells.at(cx / 2, cy / 2)) : 0xFFFFFFFF;
            if (!near(shot.at(x, y), want)) {
                ++mismatches;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(Views, KillerViewRegistersTheSixPlayerAnimations) {
    struct Row {
        const char* id;
        std::vector<int32_t> frames;
        int32_t fps;
    };
    // Order matters, as entry i of the view is compared with row i. Each right-facing list is its
    // left-facing one plus 8: {0, 2, 3, 4} becomes {8, 10, 11, 12}.
    const Row rows[] = {
        {"stand_left", {0, 1}, 5},  {"walk_left", {0, 2, 3, 4}, 10},     {"hit_left", {6, 7}, 10},
        {"stand_right", {8, 9}, 5}, {"walk_right", {8, 10, 11, 12}, 10}, {"hit_right", {14, 15}, 10},
    };
    graphics::KillerView view;
    // Asserted, not just expected, because the loop indexes the view's list by the length of this
    // table.
    ASSERT_EQ(view.spriteSheet.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].id);
        EXPECT_EQ(view.spriteSheet[i].id, rows[i].id);
        EXPECT_EQ(*view.spriteSheet[i].frames, rows[i].frames);
        EXPECT_EQ(view.spriteSheet[i].fps, rows[i].fps);
        EXPECT_TRUE(view.spriteSheet[i].loop);
    }
    EXPECT_EQ(view.spriteWidth, 40);
    EXPECT_EQ(view.spriteHeight, 32);
    EXPECT_EQ(view.spriteScale, 2);
}

// Random picks reach every entry of the class-level lists, and nothing else.
TEST_F(Views, EnemyAndBloodViewsPickFromTheirWholeLists) {
    // A fixed seed makes the picks repeatable, and 200 views give every entry of such short lists
    // ample chance to turn up.
    platform::Random::setSeed(7);
    std::set<std::string> sheets;
    for (int i = 0; i < 200; ++i) {
        graphics::EnemyView enemy;
        EXPECT_EQ(enemy.activeId, "walk");
        ASSERT_EQ(enemy.spriteSheet.size(), 1u);
        EXPECT_EQ(*enemy.spriteSheet[0].frames, (std::vector<int32_t>{0, 1, 2, 3}));
        EXPECT_EQ(enemy.spriteSheet[0].fps, 10);
        EXPECT_TRUE(enemy.spriteSheet[0].loop);
        EXPECT_EQ(enemy.spriteWidth, 32);
        // The view is not asked which name it picked, so the pick is recognised by comparing its
        // pixels with each listed sheet; the set drops repeats.
        for (const auto& name : graphics::EnemyView::bmpList) {
            if (sameImage(enemy.bmd, "gfx/" + name)) {
                sheets.insert(name);
            }
        }
    }
    EXPECT_EQ(sheets.size(), 5u);

    // Holds addresses, so an equal copy of a list would count as a different one. The pointers are
    // only compared, not dereferenced, and may outlive the view they came from.
    std::set<const std::vector<int32_t>*> lists;
    for (int i = 0; i < 200; ++i) {
        graphics::BloodView blood;
        EXPECT_TRUE(sameImage(blood.bmd, "gfx/blood.png"));
        EXPECT_EQ(blood.activeId, "splat");
        EXPECT_EQ(blood.activeFps, 20);
        EXPECT_FALSE(blood.activeLoop);
        lists.insert(blood.activeAnimation.get());
    }
    std::set<const std::vector<int32_t>*> shared;
    for (const auto& list : graphics::BloodView::frameList) {
        shared.insert(list.get());
    }
    EXPECT_EQ(lists, shared); // the class's own list objects, every one of them
}

TEST_F(Views, ScoreViewTextsStartWithTheInitialText) {
    // The one constructor argument sets both fields; without it both start empty.
    graphics::ScoreView zero("0");
    EXPECT_EQ(zero.text->get_text(), "0");
    EXPECT_EQ(zero.energy->get_text(), "0");
    graphics::ScoreView blank;
    EXPECT_EQ(blank.text->get_text(), "");
    EXPECT_EQ(blank.energy->get_text(), "");
}

// Panel under kill count under energy; both fields take the white format of the panel's font,
// applied and as their default, use embedded glyphs and cannot be selected.
TEST_F(Views, ScoreViewFieldsShareOneFormatOverThePanel) {
    graphics::ScoreView view("5");
    // Child 0 is drawn first and so lies lowest. The count is asserted because the lines below ask
    // for three children.
    ASSERT_EQ(view.get_numChildren(), 3);
    EXPECT_EQ(view.getChildAt(0), view.bmp);
    EXPECT_EQ(view.getChildAt(1), view.text);
    EXPECT_EQ(view.getChildAt(2), view.energy);
    EXPECT_EQ(view.bmp->scaleX, 2.0);
    EXPECT_EQ(view.bmp->scaleY, 2.0);
    auto font = platform::Assets::getFont("fonts/visitor1.ttf");
    ASSERT_NE(font, nullptr);
    // The format refers to the font by its own name, not by the asset path it was loaded from.
    EXPECT_EQ(view.format->font, font->fontName);
    EXPECT_EQ(view.format->size, 32.0);
    EXPECT_EQ(view.format->color, 0xFFFFFFu);
    struct Row {
        const char* what;
        lang::Ref<platform::text::TextField> field;
        double x, y;
    };
    const Row rows[] = {{"kills", view.text, 26, -2}, {"energy", view.energy, 110, -1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const auto& format = row.field->get_defaultTextFormat(); // the platform keeps a copy
        ASSERT_NE(format, nullptr);
        EXPECT_EQ(format->font, view.format->font);
        EXPECT_EQ(format->size, view.format->size);
        EXPECT_EQ(format->color, view.format->color);
        EXPECT_EQ(row.field->textFormat().font, view.format->font);
        EXPECT_TRUE(row.field->embedFonts);
        EXPECT_FALSE(row.field->selectable);
        EXPECT_EQ(row.field->x, row.x);
        EXPECT_EQ(row.field->y, row.y);
    }
}

// The texts drawn by name-called updates appear over the panel where the kill count and the
// energy belong, in white, in the panel's font at size 32.
TEST_F(Views, ScoreViewDrawsKillsAndEnergyInTheirPlaces) {
    auto view = lang::make<graphics::ScoreView>();
    view->x = 10;
    view->y = 10;
    // Drawn while both texts are still empty, which gives the bare panel to compare the second
    // picture with.
    const Pixels panel = gametest::draw(view, 300, 100);

    lang::CallSite updateScore("updateScore");
    lang::CallSite updateEnergy("updateEnergy");
    updateScore(view.get(), "12");
    updateEnergy(view.get(), "97");
    const Pixels shot = gametest::draw(view, 300, 100);

    auto face = platform::text::Font::find(*view->format->font);
    ASSERT_NE(face, nullptr);
    struct Text {
        const char* text;
        int x, y; // where the text's picture starts: the field's position plus its 2-pixel gutter
        platform::device::Image glyphs;
    };
    // View position, field offset and gutter add up to (38, 10) for the kills and (122, 11) for
    // the energy.
    Text texts[] = {{"12", 10 + 26 + 2, 10 - 2 + 2, face->render("12", 32, 0xFFFFFF)},
                    {"97", 10 + 110 + 2, 10 - 1 + 2, face->render("97", 32, 0xFFFFFF)}};
    auto inside = [](const Text& t, int x, int y) {
        return x >= t.x && x < t.x + t.glyphs->width && y >= t.y && y < t.y + t.glyphs->height;
    };
    int changedOutside = 0;
    int solidNotWhite = 0;
    int solid = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const Text* in = inside(texts[0], x, y) ? &texts[0] : inside(texts[1], x, y) ? &texts[1] : nullptr;
            if (!in) {
                // A comparison adds 0 or 1, so this counts the pixels outside both texts that
                // differ from the bare panel; even a slight change counts.
                changedOutside += shot.at(x, y) != panel.at(x, y);
                continue;
            }
            // Only fully opaque glyph pixels must be white, since partly transparent ones on the
            // edges mix with the panel behind them.
            if (in->glyphs->at(x - in->x, y - in->y) >> 24 == 0xFF) {
                ++solid;
                solidNotWhite += (shot.at(x, y) & 0xFFFFFF) != 0xFFFFFF;
            }
        }
    }
    EXPECT_EQ(changedOutside, 0);
    // Without this, blank glyph pictures would let the white check pass with nothing examined.
    EXPECT_GT(solid, 0);
    EXPECT_EQ(solidNotWhite, 0);
    EXPECT_EQ(view->text->get_text(), "12");
    EXPECT_EQ(view->energy->get_text(), "97");
}

TEST_F(Views, HitViewIsAHalfMagentaDiscAroundItsOrigin) {
    auto view = lang::make<graphics::HitView>(16.0);
    const auto bounds = view->graphics->bounds();
    ASSERT_TRUE(bounds);
    EXPECT_NEAR(bounds->x, -16, 0.5);
    EXPECT_NEAR(bounds->y, -16, 0.5);
    EXPECT_NEAR(bounds->width, 32, 0.5);
    EXPECT_NEAR(bounds->height, 32, 0.5);
    view->x = 50;
    view->y = 50;
    const Pixels shot = gametest::draw(view, 100, 100);
    // Magenta at half strength over white keeps red and blue at 255 and leaves green near 128; the
    // tolerance of near covers the rounding.
    EXPECT_TRUE(near(shot.at(50, 50), 0xFFFF80FF)) << std::hex << shot.at(50, 50);
    // This point lies 2 pixels beyond the radius of 16, clear of a smoothed edge, so exact white
    // is required.
    EXPECT_EQ(shot.at(50, 50 + 18), 0xFFFFFFFFu);
}

// The systems reach the views' members by name; a view without the member fails plainly.
TEST_F(Views, MembersCalledByNameAndMissingOnesFail) {
    auto killer = lang::make<graphics::KillerView>();
    lang::CallSite play("play");
    lang::CallSite update("update");
    lang::CallSite activeId("activeId");
    play(killer.get(), "hit_right");
    EXPECT_EQ(activeId.get(killer.get()), Dynamic("hit_right"));
    // No time passes, yet the animation steps on: hit_right consists of cells 14 and 15, and the
    // column is 15 after this call.
    update(killer.get(), 0.0);
    EXPECT_EQ(killer->currentColumn, 15);

    auto background = lang::make<graphics::BackgroundView>();
    // The same call site has just served a KillerView, so this also shows that the lookup follows
    // the object it is given.
    EXPECT_THAT([&] { update(background.get(), 0.016); }, ThrowsMessage<lang::Error>(StrEq("Null Function Pointer")));
    lang::CallSite updateScore("updateScore");
    EXPECT_THAT([&] { updateScore(killer.get(), "1"); }, ThrowsMessage<lang::Error>(StrEq("Null Function Pointer")));
}
