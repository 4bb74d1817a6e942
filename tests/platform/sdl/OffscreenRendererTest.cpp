/*
 * Checks pixel by pixel how the offscreen renderer places, turns, blends and clips images and
 * triangles. The tests with a table give each row a fresh renderer, draw between beginFrame and
 * endFrame, and judge the captured frame. Small pictures are written as rows of letters, one
 * letter per pixel, and exact results are read back in the same form; blended colours are compared
 * per channel with a tolerance. The last test keeps one renderer over two frames, because resizing
 * and the texture cache show only there.
 */
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "platform/LetterPictures.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/OffscreenRenderer.h"

using platform::device::Affine;
using platform::device::Image;
using platform::device::Pixels;
using platform::device::Rect;
using platform::device::Vertex;

namespace {

// A pixel that no draw touched has this value after beginFrame with 0xFFFFFF, so the tests use it
// to tell covered from uncovered.
constexpr uint32_t kWhite = 0xFFFFFFFF;

using lettergrid::picture;

std::vector<std::string> letters(const Pixels& frame) {
    return lettergrid::read(frame);
}

// Scales first, then turns, then moves. With y pointing down, positive angles turn clockwise: for
// 90 degrees, scale 2 and offset 5, 1, image point (1, 0) lands on (5, 3) and (0, 1) on (3, 1).
// The cosine of 90 degrees comes out tiny rather than zero, so right angles reach the renderer
// slightly inexact.
Affine rotateScale(double degrees, double sx, double sy, double tx, double ty) {
    const double r = degrees * std::numbers::pi / 180;
    return Affine{std::cos(r) * sx, std::sin(r) * sx, -std::sin(r) * sy, std::cos(r) * sy, tx, ty};
}

// Two 2x2 cells side by side; drawing one must never show the other.
Image sheet() {
    return picture({"RGKM", "BYMK"});
}

int channel(uint32_t argb, int shift) {
    return static_cast<int>((argb >> shift) & 0xFF);
}

void expectNear(uint32_t actual, uint32_t expected) {
    for (int shift : {24, 16, 8, 0}) {
        // One step per channel is allowed, because half of 255 may round to 127 or 128.
        EXPECT_NEAR(channel(actual, shift), channel(expected, shift), 1) << std::hex << actual << " vs " << expected;
    }
}

} // namespace

TEST(OffscreenRenderer, DrawsImageCellsNearestNeighbourWithoutBleeding) {
    struct Row {
        const char* name;
        Rect source;
        Affine transform;
        // Six strings for six pixel rows, top first; a dot is the white background.
        std::vector<std::string> expected;
    };
    // In the row with the source beyond the image, columns 1 to 4 and rows -1 to 0 are asked for,
    // but only G, K and M exist. They stay one row down inside the target, at y 2, instead of
    // sliding up to y 1. In the last row the edges 1.4 and 4.4 round to 1 and 4, and 2.6 and 3.6
    // to 3 and 4, which leaves three pixels on row 3.
    const Row rows[] = {
        {"cell at scale 2",
         {0, 0, 2, 2},
         {2, 0, 0, 2, 1, 1},
         {"......", ".RRGG.", ".RRGG.", ".BBYY.", ".BBYY.", "......"}},
        {"right cell at scale 2",
         {2, 0, 2, 2},
         {2, 0, 0, 2, 1, 1},
         {"......", ".KKMM.", ".KKMM.", ".MMKK.", ".MMKK.", "......"}},
        {"90 degrees",
         {0, 0, 2, 2},
         rotateScale(90, 2, 2, 5, 1),
         {"......", ".BBRR.", ".BBRR.", ".YYGG.", ".YYGG.", "......"}},
        {"180 degrees",
         {0, 0, 2, 2},
         rotateScale(180, 2, 2, 5, 5),
         {"......", ".YYBB.", ".YYBB.", ".GGRR.", ".GGRR.", "......"}},
        {"270 degrees",
         {0, 0, 2, 2},
         rotateScale(270, 2, 2, 1, 5),
         {"......", ".GGYY.", ".GGYY.", ".RRBB.", ".RRBB.", "......"}},
        {"mirrored", {0, 0, 2, 2}, {-2, 0, 0, 2, 5, 1}, {"......", ".GGRR.", ".GGRR.", ".YYBB.", ".YYBB.", "......"}},
        {"right cell at 90 degrees",
         {2, 0, 2, 2},
         rotateScale(90, 2, 2, 5, 1),
         {"......", ".MMKK.", ".MMKK.", ".KKMM.", ".KKMM.", "......"}},
        {"source beyond the image keeps its place",
         {1, -1, 4, 2},
         {1, 0, 0, 1, 1, 1},
         {"......", "......", ".GKM..", "......", "......", "......"}},
        {"half-pixel edges round",
         {0, 0, 2, 1},
         {1.5, 0, 0, 1, 1.4, 2.6},
         {"......", "......", "......", ".RRG..", "......", "......"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto renderer = platform::sdl::makeOffscreenRenderer();
        renderer->beginFrame(6, 6, 0xFFFFFF);
        renderer->drawImage(sheet(), row.source, row.transform, 1.0);
        renderer->endFrame();
        EXPECT_EQ(letters(renderer->capture()), row.expected);
    }
}

TEST(OffscreenRenderer, RotatedImageCoversThePixelsWhoseCentresItContains) {
    // A 4x2 bar turned by 30 degrees about its top-left corner, against the pixel-centre rule.
    auto renderer = platform::sdl::makeOffscreenRenderer();
    // Scaled to 12 x 6 pixels and turned, the bar spans about x 5.25 to 18.6 and y 2.5 to 13.7, so
    // the frame holds all of it with background around.
    const Affine t = rotateScale(30, 3, 3, 8.25, 2.5);
    renderer->beginFrame(24, 24, 0xFFFFFF);
    const Image image = sheet();
    renderer->drawImage(image, {0, 0, 4, 2}, t, 1.0);
    renderer->endFrame();
    const Pixels frame = renderer->capture();
    // The determinant is the area scale, 3 * 3 = 9 here; dividing by it below inverts the
    // transform.
    const double det = t.a * t.d - t.b * t.c;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            // Half a pixel is added to test the centre, and the offset is taken away before the
            // inverse matrix applies.
            const double dx = x + 0.5 - t.tx, dy = y + 0.5 - t.ty;
            const double u = (t.d * dx - t.c * dy) / det, v = (-t.b * dx + t.a * dy) / det;
            // Left and top edges belong to the image, right and bottom ones do not. This also
            // keeps the image lookup in range, since the lookup happens only for inside pixels.
            const bool inside = u >= 0 && u < 4 && v >= 0 && v < 2;
            ASSERT_EQ(frame.at(x, y), inside ? image->at(static_cast<int>(u), static_cast<int>(v)) : kWhite)
                << x << "," << y;
        }
    }
}

TEST(OffscreenRenderer, BlendsTranslucentPixelsOverTheBackground) {
    const Image red = picture({"RR", "RR"});
    auto halfRed = std::make_shared<Pixels>(*red);
    for (auto& p : halfRed->argb) {
        p = 0x80FF0000;
    }
    struct Row {
        const char* name;
        Image image;
        Affine transform;
        double alpha;
    };
    // Each transform spreads the 2 x 2 image over the whole 4 x 4 frame; the turned ones need the
    // offset of 4 to come back into view. No background pixel is left, so the loop below can check
    // them all alike.
    const Row rows[] = {
        {"opaque image at half alpha", red, {2, 0, 0, 2, 0, 0}, 0.5},
        {"half-transparent image", halfRed, {2, 0, 0, 2, 0, 0}, 1.0},
        {"rotated, opaque image at half alpha", red, rotateScale(90, 2, 2, 4, 0), 0.5},
        {"rotated, half-transparent image", halfRed, rotateScale(90, 2, 2, 4, 0), 1.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto renderer = platform::sdl::makeOffscreenRenderer();
        renderer->beginFrame(4, 4, 0xFFFFFF);
        renderer->drawImage(row.image, {0, 0, 2, 2}, row.transform, row.alpha);
        renderer->endFrame();
        const Pixels frame = renderer->capture();
        for (uint32_t p : frame.argb) {
            // Alpha 0x80 leaves 127/255 of the white: red stays 255, green and blue become 127,
            // which is 0x7F.
            expectNear(p, 0xFFFF7F7F);
        }
    }
}

TEST(OffscreenRenderer, TranslucentFillBlendsOnceAcrossItsTriangles) {
    // A disc as a fan of triangles: seams between them must not be blended twice.
    std::vector<Vertex> fan;
    const int steps = 24;
    for (int i = 0; i < steps; ++i) {
        // The end angle of one triangle is computed just as the start angle of the next, so
        // neighbours share the same edge points.
        const double a0 = 2 * std::numbers::pi * i / steps, a1 = 2 * std::numbers::pi * (i + 1) / steps;
        fan.push_back({10, 10});
        fan.push_back({10 + 8 * std::cos(a0), 10 + 8 * std::sin(a0)});
        fan.push_back({10 + 8 * std::cos(a1), 10 + 8 * std::sin(a1)});
    }
    struct Row {
        uint32_t argb;
        uint32_t expected;
    };
    // For the second row, white keeps 191/255 in red and green, which is 0xBF. Blending a seam
    // twice would leave about 143, far outside the tolerance.
    const Row rows[] = {
        {0x80FF0000, 0xFFFF7F7F}, // half red over white
        {0x400000FF, 0xFFBFBFFF},
        {0xFF00FF00, 0xFF00FF00}, // opaque
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.argb));
        auto renderer = platform::sdl::makeOffscreenRenderer();
        renderer->beginFrame(20, 20, 0xFFFFFF);
        renderer->fillTriangles(fan, row.argb);
        renderer->endFrame();
        const Pixels frame = renderer->capture();
        int covered = 0;
        for (uint32_t p : frame.argb) {
            if (p != kWhite) {
                // Holds for edge pixels too, so a partly blended rim would fail here.
                expectNear(p, row.expected);
                ++covered;
            }
        }
        // All 24 triangles meet at the centre, where repeated blending would be strongest.
        expectNear(frame.at(10, 10), row.expected);
        // The area is about 201 pixels; the 24-sided shape itself has about 199, and the margin
        // takes up the rounding at the rim.
        EXPECT_NEAR(covered, std::numbers::pi * 64, 12); // the disc's area, in pixels
    }
}

TEST(OffscreenRenderer, ClipLimitsEveryKindOfDrawToItsRoundedRectangle) {
    const Image black = picture({"KK", "KK"});
    using Draw = void (*)(platform::device::Renderer&, const Image&);
    struct Row {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; the image comes
        // in as an argument.
        Draw draw;
    };
    const Row rows[] = {
        {"scaled image",
         [](auto& r, const Image& i) {
             r.drawImage(i, {0, 0, 2, 2}, {5, 0, 0, 5, 0, 0}, 1.0);
         }},
        {"rotated image",
         [](auto& r, const Image& i) {
             r.drawImage(i, {0, 0, 2, 2}, rotateScale(90, 5, 5, 10, 0), 1.0);
         }},
        {"opaque fill",
         [](auto& r, const Image&) {
             const Vertex quad[] = {{0, 0}, {10, 0}, {10, 10}, {0, 0}, {10, 10}, {0, 10}};
             r.fillTriangles(quad, 0xFF000000);
         }},
        {"translucent fill",
         [](auto& r, const Image&) {
             // One triangle whose long side runs along x + y = 20, so it covers the whole 10 x 10
             // frame.
             const Vertex triangle[] = {{-10, -10}, {30, -10}, {-10, 30}};
             r.fillTriangles(triangle, 0x80000000);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto renderer = platform::sdl::makeOffscreenRenderer();
        renderer->beginFrame(10, 10, 0xFFFFFF);
        // Edges are rounded, not the size: 2.4 + 3.2 = 5.6 goes to 6, which makes the clip four
        // pixels wide although 3.2 alone would round to 3.
        renderer->setClip(Rect{2.4, 2.6, 3.2, 3.0}); // rounds to x 2..5, y 3..5
        row.draw(*renderer, black);
        renderer->setClip(Rect{8, 8, 0, 0}); // empty: nothing
        row.draw(*renderer, black);
        renderer->endFrame();
        const Pixels frame = renderer->capture();
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x) {
                const bool inside = x >= 2 && x < 6 && y >= 3 && y < 6;
                EXPECT_EQ(frame.at(x, y) != kWhite, inside) << x << "," << y;
            }
        }
        renderer->beginFrame(10, 10, 0xFFFFFF); // a new frame starts unclipped
        row.draw(*renderer, black);
        renderer->endFrame();
        const Pixels unclipped = renderer->capture();
        // Both corners lie outside the earlier clip, so they show that it did not outlast its
        // frame.
        EXPECT_NE(unclipped.at(0, 9), kWhite);
        EXPECT_NE(unclipped.at(9, 0), kWhite);
    }
}

TEST(OffscreenRenderer, FramesResizeClearAndForgetTexturesOfImagesThatAreGone) {
    platform::sdl::OffscreenRenderer renderer;
    EXPECT_EQ(renderer.capture().width, 0); // nothing drawn yet

    auto red = picture({"R"});
    renderer.beginFrame(3, 2, 0x000000);
    renderer.drawImage(red, {0, 0, 1, 1}, {}, 1.0);
    renderer.endFrame();
    EXPECT_EQ(letters(renderer.capture()), (std::vector<std::string>{"RKK", "KKK"}));
    EXPECT_EQ(renderer.cachedTextures(), 1u);

    // A new picture, perhaps at the same address, must show its own pixels.
    red.reset();
    // The cache must not keep the red picture alive by itself: with the last reference here gone,
    // the next beginFrame is expected to drop its texture.
    auto green = picture({"G"});
    // Size and background both differ from the first frame, so leftovers of it would show in the
    // letters.
    renderer.beginFrame(2, 3, 0x0000FF);
    EXPECT_EQ(renderer.cachedTextures(), 0u);
    renderer.drawImage(green, {0, 0, 1, 1}, {1, 0, 0, 1, 1, 0}, 1.0);
    renderer.endFrame();
    EXPECT_EQ(letters(renderer.capture()), (std::vector<std::string>{"BG", "BB", "BB"}));
}
