/*
 * Checks how a text field turns text and formats into one picture per line, using fake font faces
 * that note each string they render. Each test builds a Fixture, which registers the faces first;
 * the field then finds them by the font name in its format. Fixture empties the font registry at
 * the end, so no font stays behind for the next test.
 */
#include <gtest/gtest.h>
#include <memory>
#include "platform/Fakes.h"
#include "platform/text/Font.h"
#include "platform/text/TextField.h"

using platform::text::Font;
using platform::text::TextField;
using platform::text::TextFormat;

namespace {

struct Fixture {
    std::shared_ptr<fakes::FakeFontFace> face = std::make_shared<fakes::FakeFontFace>("Pix");
    std::shared_ptr<fakes::FakeFontFace> other = std::make_shared<fakes::FakeFontFace>("Other");
    lang::Ref<TextField> field = lang::make<TextField>();

    Fixture() {
        Font::registerFont(lang::make<Font>(face));
        Font::registerFont(lang::make<Font>(other));
    }
    ~Fixture() { Font::forgetAll(); }

    // (size, colour) of the first line's picture; (0, 0) for none.
    std::pair<int, uint32_t> firstLine() {
        const auto& lines = field->lines();
        if (lines.empty() || !lines[0].image) {
            return {0, 0};
        }
        // The mask drops the alpha byte, so 0xFFFFFFFF compares as 0xFFFFFF; the picture's height
        // stands for the font size.
        return {lines[0].image->height, lines[0].image->argb[0] & 0xFFFFFF};
    }
};

lang::Ref<TextFormat> format(const char* font, double size, uint32_t color) {
    auto f = lang::make<TextFormat>(font, size);
    f->color = color;
    return f;
}

} // namespace

TEST(TextField, NewTextTakesTheDefaultFormatAndSetTextFormatChangesTheTextThere) {
    Fixture f;
    auto score = format("Pix", 32, 0xFFFFFF);
    f.field->setTextFormat(score); // no text yet: nothing to change for the text set later
    f.field->set_defaultTextFormat(score);
    f.field->set_text("0");
    EXPECT_EQ(f.firstLine(), std::make_pair(32, 0xFFFFFFu));

    score->size = 8; // the field keeps its own copy of the default
    f.field->set_text("12");
    EXPECT_EQ(f.firstLine(), std::make_pair(32, 0xFFFFFFu));

    f.field->setTextFormat(lang::make<TextFormat>(std::nullopt, 20.0)); // unset properties stay
    EXPECT_EQ(f.firstLine(), std::make_pair(20, 0xFFFFFFu));
    f.field->set_text("97"); // replaced text: the default again
    EXPECT_EQ(f.firstLine(), std::make_pair(32, 0xFFFFFFu));
    EXPECT_EQ(f.face->rendered.back(), "97");
}

TEST(TextField, LinesArePicturedOnceUntilTextOrFormatChange) {
    Fixture f;
    f.field->set_defaultTextFormat(format("Pix", 10, 0xFF0000));
    // \n, \r\n and a lone \r each end one line, which gives a, bc, an empty line and d.
    f.field->set_text("a\nbc\r\n\rd");
    const auto& lines = f.field->lines();
    ASSERT_EQ(lines.size(), 4u);
    const double y[] = {2, 13, 24, 35}; // the gutter, then one line height (11) per line
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(lines[i].y, y[i]);
    }
    EXPECT_FALSE(lines[2].image) << "an empty line has no picture";
    EXPECT_EQ(lines[1].image->width, 2);
    f.field->lines();
    f.field->x = 40; // moving is not a change of text
    f.field->lines();
    // Three calls of lines() led to one rendering per non-empty line; the empty one never reaches
    // the face.
    EXPECT_EQ(f.face->rendered, (std::vector<std::string>{"a", "bc", "d"}));

    f.field->setTextFormat(format("Other", 10, 0xFF0000));
    f.field->lines();
    // A new format makes the old pictures stale, so the same three strings are rendered again,
    // this time by the other face.
    EXPECT_EQ(f.other->rendered.size(), 3u);
    f.field->set_text("");
    EXPECT_TRUE(f.field->lines().empty());
}

TEST(TextField, AFontNobodyRegisteredDrawsNothing) {
    Fixture f;
    f.field->set_defaultTextFormat(format("Missing", 10, 0));
    f.field->set_text("x");
    EXPECT_TRUE(f.field->lines().empty());
    // This field is given no format, and text without a font yields no lines either.
    auto plain = lang::make<TextField>();
    plain->set_text("no font at all");
    EXPECT_TRUE(plain->lines().empty());
}
