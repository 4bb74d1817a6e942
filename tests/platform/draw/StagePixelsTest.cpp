/*
 * Draws small stages with the real offscreen renderer and checks the resulting pixels. Simple
 * scenes are compared as letter grids, while the blended circle and the text, whose edges are not
 * exact, are checked pixel by pixel with some tolerance. Most tests draw a stage directly; the
 * last one goes through Lib and a headless device, so it also covers the frame loop.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>
#include "platform/LetterPictures.h"
#include "platform/Lib.h"
#include "platform/Offscreen.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/sdl/Offscreen.h"
#include "platform/text/Font.h"
#include "platform/text/TextField.h"

using platform::device::Pixels;
using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::display::Shape;
using platform::display::Sprite;
using platform::display::Stage;

namespace {

using lettergrid::Grid;

// Wraps the letter picture as bitmap data, so one picture can be handed to a Bitmap.
lang::Ref<BitmapData> picture(const Grid& rows) {
    return lang::make<BitmapData>(lettergrid::picture(rows));
}

Grid letters(const Pixels& frame) {
    return lettergrid::read(frame);
}

// The shape stays at its own origin; x and y move the drawing inside it, which matters for masks
// centred on 0.
lang::Ref<Shape> rect(uint32_t rgb, double x, double y, double width, double height) {
    auto shape = lang::make<Shape>();
    shape->graphics->beginFill(rgb);
    shape->graphics->drawRect(x, y, width, height);
    shape->graphics->endFill();
    return shape;
}

} // namespace

TEST(StagePixels, ADoubledSheetShowsOnlyTheCellUnderItsMask) {
    auto stage = lang::make<Stage>(16, 14, 0xFFFFFF);
    // Three cells of 2 x 2; the view shows cell 1 at scale 2, centred on its origin.
    auto view = lang::make<Sprite>();
    view->x = 8;
    view->y = 7;
    auto sheet = lang::make<Bitmap>(picture({"RGBYKM", "YKMRGB"}));
    sheet->scaleY = sheet->scaleX = 2;
    // One cell to the left is 1 * 2 * 2 = 4 and half a cell is 2, so the sheet starts at -6 and
    // cell 1 covers -2 .. 2, just under the mask.
    sheet->x = -(1 * 2 * 2) + (2 * 2) * -0.5;
    sheet->y = (2 * 2) * -0.5;
    auto mask = rect(0xFF0000, -2, -2, 4, 4);
    mask->visible = false;
    view->addChild(sheet);
    view->addChild(mask);
    sheet->set_mask(mask);
    stage->addChild(view);
    // With the view at (8, 7), the cell covers columns 6 to 9 and rows 5 to 8. Cell 1 is BY over
    // MR, each letter doubled both ways.
    const Grid expected = {
        "................", "................", "................", "................", "................",
        "......BBYY......", "......BBYY......", "......MMRR......", "......MMRR......", "................",
        "................", "................", "................", "................",
    };
    EXPECT_EQ(letters(offscreen::draw(*stage)), expected);
    mask->visible = true; // a mask is never drawn, visible or not
    EXPECT_EQ(letters(offscreen::draw(*stage)), expected);
}

TEST(StagePixels, ARotatedSpriteTurnsClockwiseAboutItsOrigin) {
    struct Row {
        double rotation;
        Grid expected;
    };
    // With y pointing down, a turn of 90 degrees sends (u, v) to (5 - v, 5 + u). R at the top left
    // of the picture lands in column 4, row 5, and the RGB row runs downwards from there.
    const Row rows[] = {
        {90,
         {"..........", "..........", "..........", "..........", "..........", "...YR.....", "...KG.....",
          "...MB.....", "..........", ".........."}},
        {180,
         {"..........", "..........", "..........", "..MKY.....", "..BGR.....", "..........", "..........",
          "..........", "..........", ".........."}},
        {270,
         {"..........", "..........", ".....BM...", ".....GK...", ".....RY...", "..........", "..........",
          "..........", "..........", ".........."}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.rotation);
        auto stage = lang::make<Stage>(10, 10, 0xFFFFFF);
        auto sprite = lang::make<Sprite>();
        sprite->addChild(lang::make<Bitmap>(picture({"RGB", "YKM"})));
        sprite->x = 5;
        sprite->y = 5;
        sprite->rotation = row.rotation;
        stage->addChild(sprite);
        EXPECT_EQ(letters(offscreen::draw(*stage)), row.expected);
    }
}

TEST(StagePixels, AHalfTransparentCircleBlendsOverTheBackground) {
    auto stage = lang::make<Stage>(32, 32, 0xFFFFFF);
    auto disc = lang::make<Shape>();
    // Half alpha becomes 128 of 255. Over white, red and blue stay at 255 while green drops to
    // 127, which is 0x7F.
    disc->graphics->beginFill(0xFF00FF, 0.5);
    disc->graphics->drawCircle(0, 0, 10);
    disc->graphics->endFill();
    disc->x = disc->y = 16;
    stage->addChild(disc);
    const Pixels frame = offscreen::draw(*stage);
    int inside = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // The rasteriser snaps the polygon's corners to whole pixels: the rim is a band.
            const double d = std::hypot(x + 0.5 - 16, y + 0.5 - 16);
            SCOPED_TRACE(testing::Message() << x << "," << y);
            // Distances from 9 to 11 are left unchecked, because the edge at 10 may fall a pixel
            // either way.
            if (d < 9) {
                EXPECT_EQ(frame.at(x, y), 0xFFFF7FFFu); // magenta at alpha 128 over white
                ++inside;
            } else if (d > 11) {
                EXPECT_EQ(frame.at(x, y), 0xFFFFFFFFu);
            }
        }
    }
    // A disc of radius 9 covers about 254 pixels, so this shows that the exact check ran over the
    // whole inside.
    EXPECT_GT(inside, 250);
}

TEST(StagePixels, AddChildOfAPresentChildRestacksIt) {
    auto stage = lang::make<Stage>(8, 8, 0xFFFFFF);
    auto red = rect(0xFF0000, 0, 0, 5, 5);
    auto blue = rect(0x0000FF, 3, 3, 5, 5);
    stage->addChild(red);
    stage->addChild(blue);
    // Row 4 crosses both squares. Red covers columns 0 to 4 and blue 3 to 7, so columns 3 and 4
    // show which one is on top.
    EXPECT_EQ(letters(offscreen::draw(*stage))[4], "RRRBBBBB");
    stage->addChild(red);
    EXPECT_EQ(letters(offscreen::draw(*stage))[4], "RRRRRBBB");
}

TEST(StagePixels, ATextFieldDrawsTheFontsPictureInsideItsBox) {
    const auto path = offscreen::anyFont();
    if (!path) {
        GTEST_SKIP() << "no TrueType font on this machine";
    }
    std::ifstream in(*path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto codecs = platform::sdl::makeCodecs();
    auto font = lang::make<platform::text::Font>(codecs->decodeFont(bytes, path->string()));
    // The format below asks for the font by name, so it has to be registered first.
    platform::text::Font::registerFont(font);

    auto stage = lang::make<Stage>(160, 120, 0x000000);
    auto field = lang::make<platform::text::TextField>();
    auto format = lang::make<platform::text::TextFormat>(font->fontName, 32);
    format->color = 0xFFFFFF;
    field->setTextFormat(format);
    field->set_defaultTextFormat(format);
    field->embedFonts = true;
    field->set_text("1234\n5");
    field->selectable = false;
    field->x = 10;
    field->y = 5;
    // The box covers stage columns 10 to 39.
    field->fieldWidth = 30; // cuts the first line
    stage->addChild(field);
    const Pixels frame = offscreen::draw(*stage);

    // Both lines are rendered straight from the font face, which gives a reference picture that
    // does not pass through the text field or the stage.
    auto first = font->face()->render("1234", 32, 0xFFFFFF);
    auto second = font->face()->render("5", 32, 0xFFFFFF);
    const int lineHeight = font->face()->lineHeight(32);
    // Text starts 2 pixels inside a box 30 wide, so 28 columns are visible. A narrower line would
    // never be cut, and the clipping would go untested.
    ASSERT_GT(first->width, 28) << "the test needs a first line wider than the box";
    // The line's coverage at a stage pixel, inside the box.
    auto coverage = [&](int x, int y) -> uint32_t {
        // Goes from the stage to the box at (10, 5), then past the 2-pixel margin to the line:
        // stage pixel (12, 7) is pixel (0, 0) of the first line.
        const int fx = x - 10;
        const int fy = y - 5;
        // Nothing may show in the left and top margins or beyond the box, which is 30 wide and 100
        // high.
        if (fx < 2 || fx >= 30 || fy < 2 || fy >= 100) {
            return 0;
        }
        const platform::device::Pixels* line = first.get();
        int ly = fy - 2;
        // The second line starts one line height down, whatever the height of the rendered picture
        // of the first.
        if (ly >= lineHeight) {
            line = second.get();
            ly -= lineHeight;
        }
        const int lx = fx - 2;
        // The rendered line can be smaller than the box; outside it only background is expected.
        if (lx >= line->width || ly >= line->height) {
            return 0;
        }
        // The top byte is the alpha, which for rendered text is the glyph's coverage.
        return line->at(lx, ly) >> 24;
    };
    int lit = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const uint32_t a = coverage(x, y);
            const uint32_t pixel = frame.at(x, y);
            if (a == 0 || a == 255) {
                // Asserting stops at the first wrong pixel; otherwise a shifted line could report
                // thousands.
                ASSERT_EQ(pixel, a ? 0xFFFFFFFFu : 0xFF000000u); // exact where the glyph is solid or absent
                lit += a == 255;
            } else {
                // Anti-aliased edges: white at that coverage over black, within the blend's rounding.
                ASSERT_NEAR(static_cast<double>(pixel & 0xFF), a, 2.0);
                // White over black must stay grey, so red and blue have to be equal.
                ASSERT_EQ(pixel & 0xFF, (pixel >> 16) & 0xFF);
            }
        }
    }
    // Without enough solid pixels, an empty rendering on both sides would match and pass.
    EXPECT_GT(lit, 50);
    // The font registry is shared, so the font is taken out again for the tests that follow.
    platform::text::Font::forgetAll();
}

TEST(StagePixels, AScriptedRunCapturesItsLastFrame) {
    auto device = offscreen::makeDevice();
    // Lib takes over the device below; this pointer stays usable until Lib::reset.
    auto* headless = device.get();
    platform::Lib::setDevice(std::move(device));
    // Must be set before create, which runs the frames before it returns.
    headless->quitAfterFrames(2);
    int frames = 0;
    platform::Lib::create(lang::Function<void()>::fromCallable([&] {
                              auto square = rect(0x00FF00, 0, 0, 2, 2);
                              platform::Lib::current()->addChild(square);
                              // The listener holds a plain pointer, because a counted reference
                              // kept by the square's own listener would keep the square alive for
                              // good.
                              square->addEventListener(
                                  platform::events::Event::ENTER_FRAME,
                                  platform::events::Listener::fromCallable([&frames, raw = square.get()](auto&) {
                                      raw->x = ++frames; // moved before each frame is drawn
                                  }));
                          }),
                          5, 3, 61.0, 0xFFFFFF);
    // Two frames ran and the listener fired before each drawing, so the last picture has the
    // square at x = 2.
    EXPECT_EQ(letters(headless->lastFrame()), (Grid{"..GG.", "..GG.", "....."}));
    platform::Lib::reset();
}
