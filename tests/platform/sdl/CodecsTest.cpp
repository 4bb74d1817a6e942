/*
 * Checks the decoding of images and fonts from bytes in memory, both the results and the error
 * messages, which must name the file. PNGs are made on the spot by drawing into an SDL surface,
 * saving it and reading the file back. For text rendering a font is looked up on the machine, and
 * the test is skipped if there is none.
 */
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <unistd.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include "lang/Error.h"
#include "platform/sdl/Offscreen.h"

using platform::device::Pixels;
using testing::HasSubstr;
using testing::StartsWith;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

std::vector<unsigned char> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A PNG written by SDL_image itself, so the test needs no file of its own.
std::vector<unsigned char> pngOf(const std::vector<uint32_t>& argb, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < height; ++y) {
        // Copied row by row because the pitch of a surface may be larger than width * 4 bytes. At
        // a width of 3, twelve bytes are copied and the next row starts one pitch further on.
        std::memcpy(static_cast<char*>(surface->pixels) + y * surface->pitch, &argb[static_cast<size_t>(y) * width],
                    static_cast<size_t>(width) * 4);
    }
    // Test processes run side by side: each writes its own file.
    const auto path = std::filesystem::path(testing::TempDir()) / ("codecs-test-" + std::to_string(getpid()) + ".png");
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(surface);
    auto bytes = readFile(path);
    std::filesystem::remove(path);
    return bytes;
}

// The game's own font when the assets sit beside the tests, else a system one; none: the test skips.
std::filesystem::path findFont() {
    std::vector<std::filesystem::path> candidates;
    if (char* base = SDL_GetBasePath()) {
        candidates.push_back(std::filesystem::path(base) / "assets/fonts/visitor1.ttf");
        candidates.push_back(std::filesystem::path(base) / "assets/fonts/volter.ttf");
        SDL_free(base);
    }
    // Tried last, so the game's fonts win whenever they are present.
    candidates.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    for (const auto& path : candidates) {
        if (std::filesystem::exists(path)) {
            return path;
        }
    }
    // An empty path tells the caller that no font was found.
    return {};
}

} // namespace

TEST(Codecs, DecodesPngToStraightArgb) {
    // The pixels range from opaque to fully transparent. Straight alpha keeps the green of
    // 0x8000FF00 at FF; multiplied by its alpha it would come back as about 80.
    const std::vector<uint32_t> argb = {0xFFFF0000, 0x8000FF00, 0x00000000, 0xFF0000FF, 0x40FFFFFF, 0xFF123456};
    auto codecs = platform::sdl::makeCodecs();
    const auto image = codecs->decodeImage(pngOf(argb, 3, 2), "gfx/test.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->argb, argb);
}

TEST(Codecs, BadFilesFailNamingTheFile) {
    auto codecs = platform::sdl::makeCodecs();
    auto png = pngOf(std::vector<uint32_t>(64 * 64, 0xFF00FF00), 64, 64);
    // The first half keeps the PNG header intact, so the failure has to be noticed in the image
    // data.
    const std::vector<unsigned char> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    const std::vector<unsigned char> garbage = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};

    EXPECT_THAT([&] { codecs->decodeImage({}, "gfx/empty.png"); },
                ThrowsMessage<lang::Error>(StrEq("Cannot decode the image gfx/empty.png: the file is empty")));
    EXPECT_THAT([&] { codecs->decodeFont({}, "fonts/empty.ttf"); },
                ThrowsMessage<lang::Error>(StrEq("Cannot decode the font fonts/empty.ttf: the file is empty")));
    // A small file that declares a huge picture is refused before anything is decoded.
    auto bomb = png;
    // In a PNG the width is at byte 16, after the 8-byte signature and the length and type of the
    // first chunk, and the height follows at 20. Both are stored with the highest byte first, so
    // 0x4E20 makes each side 20000.
    for (size_t at : {16u, 20u}) {
        std::memcpy(&bomb[at], "\0\0\x4E\x20", 4);
    }
    EXPECT_THAT(
        [&] { codecs->decodeImage(bomb, "gfx/bomb.png"); },
        ThrowsMessage<lang::Error>(StrEq("Cannot decode the image gfx/bomb.png: the image is 20000 x 20000 pixels, "
                                         "beyond the limit of 8192 pixels a side and 64 MB decoded")));
    // The same two inputs serve for the font decoder, since neither a cut PNG nor plain text is a
    // font.
    for (const auto* bytes : {&truncated, &garbage}) {
        EXPECT_THAT([&] { codecs->decodeImage(*bytes, "gfx/bad.png"); },
                    ThrowsMessage<lang::Error>(StartsWith("Cannot decode the image gfx/bad.png: ")));
        EXPECT_THAT([&] { codecs->decodeFont(*bytes, "fonts/bad.ttf"); },
                    ThrowsMessage<lang::Error>(StartsWith("Cannot decode the font fonts/bad.ttf: ")));
    }
}

TEST(Codecs, FontRendersTextInItsColourAtEachSize) {
    const auto path = findFont();
    if (path.empty()) {
        GTEST_SKIP() << "no font file to test with";
    }
    auto codecs = platform::sdl::makeCodecs();
    // The vector from readFile is a temporary that is gone after this statement, while the face
    // goes on rendering below. The face therefore cannot rely on the caller's buffer.
    auto face = codecs->decodeFont(readFile(path), "fonts/test.ttf");
    EXPECT_FALSE(face->familyName().empty());

    const auto small = face->render("Hi 1", 16, 0xC01020);
    const auto large = face->render("Hi 1", 32, 0xC01020);
    // The picture is as high as the line, whichever glyphs the text contains, so pieces of text at
    // one size line up.
    EXPECT_EQ(small->height, face->lineHeight(16));
    EXPECT_EQ(large->height, face->lineHeight(32));
    EXPECT_GT(large->width, small->width);
    EXPECT_GT(large->height, small->height);
    // Glyphs are the colour throughout; coverage lives in alpha, with solid cores.
    int solid = 0;
    for (uint32_t p : small->argb) {
        // Fully transparent pixels are exempt, as their colour is never seen.
        if ((p >> 24) != 0) {
            EXPECT_EQ(p & 0xFFFFFF, 0xC01020u);
        }
        // Counts the fully opaque pixels. Without any, the glyphs would be nothing but faint
        // edges.
        solid += (p >> 24) == 0xFF;
    }
    EXPECT_GT(solid, 0);
    // A size opened again comes from the cache and draws the same picture.
    EXPECT_EQ(face->render("Hi 1", 16, 0xC01020)->argb, small->argb);

    // Empty text is no error: it yields a picture of 0 by 0 that callers can use without a null
    // check.
    const auto empty = face->render("", 16, 0xC01020);
    EXPECT_EQ(empty->width, 0);
    EXPECT_EQ(empty->height, 0);
    EXPECT_THAT(
        [&] { face->render("x", 0, 0); },
        ThrowsMessage<lang::Error>(StrEq("Cannot use the font fonts/test.ttf at 0 pixels: the size must be positive")));
}
