#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "platform/device/Pixels.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/draw/StageRenderer.h"
#include "platform/sdl/Offscreen.h"
#include "support/SpriteAnimation.h"

using com::dravik::SpriteAnimation;
using platform::device::Pixels;

namespace {

const std::map<char, uint32_t> kPalette = {
    {'.', 0xFFFFFFFF}, {'K', 0xFF000000}, {'R', 0xFFFF0000}, {'G', 0xFF00FF00}, {'B', 0xFF0000FF}};

// A sheet of three 4 x 4 cells, red, green and blue, each with a black top-left pixel so that
// a flipped or shifted cell shows.
lang::Ref<platform::display::BitmapData> threeCellSheet() {
    const char* cell = "RGB";
    auto pixels = std::make_shared<Pixels>();
    pixels->width = 12;
    pixels->height = 4;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 12; ++x) {
            pixels->argb.push_back(kPalette.at(x % 4 == 0 && y == 0 ? 'K' : cell[x / 4]));
        }
    }
    return lang::make<platform::display::BitmapData>(pixels);
}

// The frame as letters, '?' for any other colour, so that a failure shows the picture.
std::vector<std::string> letters(const Pixels& frame) {
    std::vector<std::string> rows;
    for (int y = 0; y < frame.height; ++y) {
        std::string row;
        for (int x = 0; x < frame.width; ++x) {
            char found = '?';
            for (const auto& [letter, argb] : kPalette) {
                if ((frame.at(x, y) | 0xFF000000) == argb) {
                    found = letter;
                }
            }
            row.push_back(found);
        }
        rows.push_back(row);
    }
    return rows;
}

// A 16 x 16 stage with the cell of that colour at scale 2, centred on (8, 8).
std::vector<std::string> cellShown(char colour) {
    std::vector<std::string> rows(16, std::string(16, '.'));
    for (int y = 4; y < 12; ++y) {
        for (int x = 4; x < 12; ++x) {
            rows[y][x] = x < 6 && y < 6 ? 'K' : colour;
        }
    }
    return rows;
}

} // namespace

TEST(SpriteAnimationPixels, ShowsOnlyTheCurrentCellCentredOnTheOrigin) {
    auto stage = lang::make<platform::display::Stage>(16, 16, 0xFFFFFF);
    auto animation = lang::make<SpriteAnimation>(threeCellSheet(), 4, 4, 2);
    animation->x = 8;
    animation->y = 8;
    stage->addChild(animation);
    animation->addAnimation("run", SpriteAnimation::frames({0, 1, 2}), 10, false);
    animation->play("run");
    auto renderer = platform::sdl::makeOffscreenRenderer();
    struct Row {
        double update;
        char colour;
    };
    const Row rows[] = {{0.05, 'R'}, {0.05, 'G'}, {0.1, 'B'}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(1, row.colour));
        animation->update(row.update);
        platform::draw::StageRenderer::draw(*stage, *renderer);
        EXPECT_EQ(letters(renderer->capture()), cellShown(row.colour));
    }
    stage->removeChild(animation);
}
