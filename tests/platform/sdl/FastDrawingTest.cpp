// Our blitter against SDL's own stretching: the same calls on both drawing paths give the same pixels.
#include <memory>
#include <random>
#include <string>
#include <gtest/gtest.h>
#include "platform/display/BitmapData.h"
#include "platform/sdl/OffscreenRenderer.h"

using platform::device::Affine;
using platform::device::Image;
using platform::device::Pixels;
using platform::device::Rect;
using platform::sdl::OffscreenRenderer;

namespace {

// Clear, opaque and translucent pixels, in long stretches like sprite art and in noise.
Image randomPicture(std::mt19937& random, int width, int height) {
    auto pixels = std::make_shared<Pixels>();
    pixels->width = width;
    pixels->height = height;
    const uint32_t alphas[] = {0x00, 0xFF, 0xFF, 0x80, 0x01, 0xFE, 0x33};
    // The alpha carries over from pixel to pixel and is drawn anew for about one pixel in four,
    // which gives the stretches.
    uint32_t alpha = 0xFF;
    for (int i = 0; i < width * height; ++i) {
        if (random() % 4 == 0) {
            // One new draw in three takes any value from 0 to 255; the others use the list, where
            // 0xFF stands twice and so is twice as likely.
            alpha = random() % 3 == 0 ? random() % 256 : alphas[random() % std::size(alphas)];
        }
        // Colour bits are random even where alpha is 0, so a path that lets a clear pixel's colour
        // through shows up as a difference.
        pixels->argb.push_back(alpha << 24 | (static_cast<uint32_t>(random()) & 0xFFFFFF));
    }
    return pixels;
}

// The list must not be empty, as its size is the divisor; repeating a value makes it more likely.
double pick(std::mt19937& random, std::initializer_list<double> values) {
    return *(values.begin() + random() % values.size());
}

} // namespace

// Both renderers get the same calls in the same order. The fixed seed repeats the same 2000 frames
// on each run of one build.
TEST(FastDrawing, StretchesBlendsAndClipsLikeSdl) {
    std::mt19937 random(12);
    OffscreenRenderer fast(OffscreenRenderer::Drawing::Fast);
    OffscreenRenderer general(OffscreenRenderer::Drawing::General);
    std::vector<Image> pictures;
    for (int i = 0; i < 8; ++i) {
        pictures.push_back(
            randomPicture(random, 1 + static_cast<int>(random() % 24), 1 + static_cast<int>(random() % 24)));
    }
    auto opaque = std::make_shared<Pixels>(*randomPicture(random, 32, 24));
    for (uint32_t& pixel : opaque->argb) {
        pixel |= 0xFF000000u;
    }
    const Image backdrop = opaque;
    auto withHoles = std::make_shared<Pixels>(*opaque);
    // Index 40 is row 1, column 8 of the 32 wide picture and turns fully clear; 500 is row 15,
    // column 20 and turns half transparent.
    withHoles->argb[40] = 0;
    withHoles->argb[500] = 0x80FFFFFFu;
    const Image holed = withHoles;
    for (int frame = 0; frame < 2000; ++frame) {
        SCOPED_TRACE(frame);
        const uint32_t background = static_cast<uint32_t>(random()) & 0xFFFFFF;
        fast.beginFrame(64, 48, background);
        general.beginFrame(64, 48, background);
        if (frame % 3 != 2) {
            // A backdrop over the whole surface: the clear under it may be skipped only if it has no holes.
            const Image& cover = frame % 3 == 0 ? backdrop : holed;
            // Scale 2 fits exactly, 32 x 24 to 64 x 48; scale 3 from -2.5, -1 reaches to 93.5, 71
            // and hangs over all four edges. Six frames in a row show both covers in both
            // placements.
            const Affine place = frame % 2 == 0 ? Affine{2, 0, 0, 2, 0, 0} : Affine{3, 0, 0, 3, -2.5, -1};
            fast.drawImage(cover, {0, 0, 32, 24}, place, 1.0);
            general.drawImage(cover, {0, 0, 32, 24}, place, 1.0);
        }
        for (int draw = 0; draw < 6; ++draw) {
            const Image& image = pictures[random() % pictures.size()];
            std::optional<Rect> clip;
            if (random() % 2 == 0) {
                // Edges may lie off the surface or between pixels: x -10 with width 5 is wholly
                // outside, and width 0 is empty.
                clip = Rect{pick(random, {-10, 0, 3, 7.5, 20, 33.4}), pick(random, {-5, 0, 2, 9.6, 17}),
                            pick(random, {0, 0.3, 5, 13, 31, 64, 100}), pick(random, {0, 4, 11.5, 23, 48, 90})};
            }
            const Rect whole{0, 0, static_cast<double>(image->width), static_cast<double>(image->height)};
            // A part may start before the image or end after it: x -2 with width 30 spans -2 to
            // 28, beyond even a 24 wide picture.
            const Rect part = random() % 3 == 0
                                  ? whole
                                  : Rect{pick(random, {-2, 0, 1, 2.5, 5}), pick(random, {-1, 0, 1, 3}),
                                         pick(random, {1, 2, 4, 7, 16, 30}), pick(random, {1, 2, 3, 8, 30})};
            // Scale 2 stands three times among twelve values, so about a quarter of the draws use
            // it; -2 mirrors the image, on both axes when sy follows sx.
            const double sx = pick(random, {2, 2, 2, 3, 4, 1, 1.5, 0.5, 2.25, 5, 7, -2});
            const double sy = random() % 4 == 0 ? pick(random, {2, 3, 1, 0.75, 2.5}) : sx;
            const Affine transform{sx,
                                   0,
                                   0,
                                   sy,
                                   pick(random, {-30, -7.5, -1, 0, 3, 10.25, 21, 40, 55.5}),
                                   pick(random, {-20, -3, 0, 2.5, 8, 19, 30, 41})};
            const double alpha = pick(random, {1, 1, 1, 0.5, 0.2, 0.999});
            fast.setClip(clip);
            general.setClip(clip);
            fast.drawImage(image, part, transform, alpha);
            general.drawImage(image, part, transform, alpha);
            // Each draw is checked on its own, so a failure names the copy that went wrong.
            const Pixels mine = fast.capture();
            const Pixels theirs = general.capture();
            // The loop below is bounded by one frame's size alone, so the sizes have to match
            // first.
            ASSERT_EQ(mine.argb.size(), theirs.argb.size());
            size_t i = 0;
            while (i < mine.argb.size() && mine.argb[i] == theirs.argb[i]) {
                ++i;
            }
            // The message is built only on failure, when i is a valid index; 700 reads as (60,
            // 10), 64 being the width given to beginFrame.
            ASSERT_EQ(i, mine.argb.size())
                << "at (" << i % 64 << ", " << i / 64 << "): " << std::hex << mine.argb[i] << " instead of "
                << theirs.argb[i] << std::dec << "; image " << image->width << " x " << image->height << ", part "
                << part.x << " " << part.y << " " << part.width << " " << part.height << ", scale " << sx << " " << sy
                << " at " << transform.tx << " " << transform.ty << ", alpha " << alpha << ", clip "
                << (clip ? std::to_string(clip->x) + " " + std::to_string(clip->y) + " " + std::to_string(clip->width) +
                               " " + std::to_string(clip->height)
                         : "none");
        }
        fast.endFrame();
        general.endFrame();
    }
    // Equal pixels would also result if the fast renderer left each draw to SDL; a cached scaled
    // copy shows that its own path ran.
    EXPECT_GT(fast.cachedScaledCopies(), 0u);
}

TEST(FastDrawing, BitmapDataSharingPixelsShareOneScaledCopyUntilOneIsWritten) {
    std::mt19937 random(3);
    const Image decoded = randomPicture(random, 4, 4);
    auto a = lang::make<platform::display::BitmapData>(decoded);
    auto b = lang::make<platform::display::BitmapData>(decoded);
    OffscreenRenderer renderer;
    // Each 4 x 4 bitmap becomes 8 x 8, a on the left half and b from x 8. The renderer outlives
    // the call, so its cache carries over.
    auto drawBoth = [&] {
        renderer.beginFrame(16, 8, 0x000000);
        renderer.drawImage(a->image(), {0, 0, 4, 4}, {2, 0, 0, 2, 0, 0}, 1.0);
        renderer.drawImage(b->image(), {0, 0, 4, 4}, {2, 0, 0, 2, 8, 0}, 1.0);
        renderer.endFrame();
        return renderer.capture();
    };
    const Pixels before = drawBoth();
    EXPECT_EQ(renderer.cachedScaledCopies(), 1u);
    EXPECT_EQ(renderer.cachedTextures(), 0u) << "SDL was not needed";

    a->setPixel32(0, 0, 0xFF00FF00u);
    const Pixels after = drawBoth();
    // After the write a needs a scaled copy of its own, while b still uses the first.
    EXPECT_EQ(renderer.cachedScaledCopies(), 2u);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Pixel (0, 0) at scale 2 covers x 0 to 1 and y 0 to 1; the rest, b's half included,
            // must look as before the write.
            const bool written = x < 2 && y < 2;
            EXPECT_EQ(after.at(x, y), written ? 0xFF00FF00u : before.at(x, y)) << x << ", " << y;
        }
    }
}
