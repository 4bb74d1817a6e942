/*
 * Pins down how display objects report and change their size. Sizes are measured in the parent's
 * coordinates, after scale and rotation, and a container joins the boxes of its own drawing and
 * its children. Setting a size works backwards to a scale, except for text fields, which change
 * their box instead.
 */
#include <cmath>
#include <gtest/gtest.h>
#include "platform/Fakes.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"

using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::display::Shape;
using platform::display::Sprite;

namespace {

lang::Ref<Bitmap> bitmap(int width, int height) {
    return lang::make<Bitmap>(lang::make<BitmapData>(fakes::solid(width, height, 0xFFFFFFFF)));
}

} // namespace

TEST(Bounds, WidthAndHeightAreTheTransformedBoundsOnTheParent) {
    struct Row {
        const char* what;
        double scaleX, scaleY, rotation;
        double width, height;
    };
    // The upright box around a turned rectangle is w * |cos| + h * |sin| wide. At 45 degrees both
    // sides are (40 + 30) / sqrt(2), about 49.5; a flip must not make the width negative.
    const Row rows[] = {
        {"unscaled", 1, 1, 0, 40, 30},
        {"doubled", 2, 2, 0, 80, 60},
        {"flipped", -1, 1, 0, 40, 30},
        {"quarter turn", 1, 1, 90, 30, 40},
        {"eighth turn", 1, 1, 45, 70 / std::sqrt(2.0), 70 / std::sqrt(2.0)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto bmp = bitmap(40, 30);
        bmp->scaleX = row.scaleX;
        bmp->scaleY = row.scaleY;
        bmp->rotation = row.rotation;
        bmp->x = 7; // position does not change the size
        EXPECT_NEAR(bmp->get_width(), row.width, 1e-9);
        EXPECT_NEAR(bmp->get_height(), row.height, 1e-9);
    }
}

TEST(Bounds, EmptyObjectsHaveNoSizeAndIgnoreResizing) {
    auto empty = lang::make<Bitmap>();
    // With a width of 0 no scale can reach 50, so the scale must stay at 1 instead of becoming a
    // division by zero.
    empty->set_width(50);
    EXPECT_EQ(empty->get_width(), 0);
    EXPECT_EQ(empty->scaleX, 1);
    EXPECT_EQ(lang::make<Sprite>()->get_height(), 0);
}

TEST(Bounds, SettingTheSizeRescales) {
    auto bmp = bitmap(40, 30);
    // The scale is the wanted size over the unscaled one: 100 / 40 = 2.5 and 15 / 30 = 0.5.
    bmp->set_width(100);
    bmp->set_height(15);
    EXPECT_DOUBLE_EQ(bmp->scaleX, 2.5);
    EXPECT_DOUBLE_EQ(bmp->scaleY, 0.5);
    EXPECT_DOUBLE_EQ(bmp->get_width(), 100);
}

TEST(Bounds, ContainersUniteChildrenAndDrawingAndMasksCutThem) {
    auto sprite = lang::make<Sprite>();
    sprite->graphics->beginFill(0xFF0000);
    sprite->graphics->drawRect(-10, -10, 5, 5);
    auto sheet = bitmap(64, 32);
    sheet->scaleX = sheet->scaleY = 2;
    sprite->addChild(sheet);
    EXPECT_DOUBLE_EQ(sprite->get_width(), 138); // -10 .. 128
    EXPECT_DOUBLE_EQ(sprite->get_height(), 74); // -10 .. 64

    // One cell of the sheet under a mask, the way a sprite-sheet animation shows it.
    sprite->graphics->clear();
    auto mask = lang::make<Shape>();
    mask->graphics->beginFill(0xFF0000);
    mask->graphics->drawRect(-32, -32, 64, 64);
    mask->visible = false;
    sprite->addChild(mask);
    sheet->set_mask(mask);
    sheet->x = -96;
    sheet->y = -32;
    // The sheet spans -96 .. 32 across and -32 .. 32 down. Cut by the mask, -32 .. 32 is left both
    // ways; uncut, the width would be 128.
    EXPECT_DOUBLE_EQ(sprite->get_width(), 64);
    EXPECT_DOUBLE_EQ(sprite->get_height(), 64);
    sprite->scaleX = 3;
    EXPECT_DOUBLE_EQ(sprite->get_width(), 192);
}

TEST(Bounds, ShapesCountTheirOutline) {
    auto shape = lang::make<Shape>();
    shape->graphics->lineStyle(4, 0x000000);
    shape->graphics->drawCircle(0, 0, 10);
    // Half of the 4-wide line lies outside the radius: 2 * (10 + 2) = 24.
    EXPECT_DOUBLE_EQ(shape->get_width(), 24);
    // Ends the outline, so the square adds just its own edge at 101: from -12 to 101 is 113.
    shape->graphics->lineStyle();
    shape->graphics->beginFill(0);
    shape->graphics->drawRect(100, 0, 1, 1);
    EXPECT_DOUBLE_EQ(shape->get_width(), 113);
}

TEST(Bounds, ATextFieldIsItsBox) {
    auto field = lang::make<platform::text::TextField>();
    EXPECT_EQ(field->get_width(), 100);
    field->scaleX = 2;
    // The box is the wanted width over the scale: 50 / 2 = 25.
    field->set_width(50); // resizes the box, keeps the scale
    EXPECT_EQ(field->scaleX, 2);
    EXPECT_EQ(field->fieldWidth, 25);
    EXPECT_EQ(field->get_width(), 50);
}
