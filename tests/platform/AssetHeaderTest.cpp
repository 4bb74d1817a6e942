/*
 * Checks that an asset is accepted or refused from its leading bytes alone, according to the kind
 * it is declared as. The helpers build such beginnings, including a PNG head of any stated size,
 * and the table pairs each with its exact error text or with none.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>
#include "lang/Error.h"
#include "platform/AssetHeader.h"

using platform::AssetHeader;
using platform::AssetType;
using testing::StrEq;
using testing::ThrowsMessage;
using namespace std::string_literals;

namespace {

std::vector<unsigned char> bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Most significant byte first, as PNG stores integers: 640 is written as 00 00 02 80.
void putBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

// The signature and the start of the IHDR chunk of a PNG of that size; nothing else is read.
std::vector<unsigned char> pngHead(uint32_t width, uint32_t height, size_t cut = 0) {
    // Signature, chunk length, chunk name, width and height make 8 + 4 + 4 + 4 + 4 = 24 bytes.
    // With cut set to 1 the height lacks its last byte, and the head must no longer pass as a PNG.
    std::string head("\x89PNG\r\n\x1A\n", 8);
    // The data of an IHDR chunk is 13 bytes long.
    putBigEndian(head, 13);
    head += "IHDR";
    putBigEndian(head, width);
    putBigEndian(head, height);
    return bytes(head.substr(0, head.size() - cut));
}

} // namespace

TEST(AssetHeader, EachKindIsKnownByItsFirstBytes) {
    const std::string beyond = " pixels, beyond the limit of 8192 pixels a side and 64 MB decoded";
    struct Row {
        const char* what;
        AssetType kind;
        std::vector<unsigned char> head;
        std::string error; // empty: accepted
    };
    // At four bytes a pixel, 4096 x 4096 and 8192 x 2048 both come to exactly 64 MB and pass; 4097
    // x 4096 is 16384 bytes more and fails. 8193 x 1 is small but breaks the side limit. The byte
    // count of the largest header exceeds 64 bits and must still be refused, not wrap to a small
    // number. Literals with the s suffix keep the zero bytes inside them, where a plain literal
    // would end at the first.
    const Row rows[] = {
        {"png", AssetType::IMAGE, pngHead(640, 32), ""},
        {"largest square", AssetType::IMAGE, pngHead(4096, 4096), ""},
        {"widest", AssetType::IMAGE, pngHead(8192, 2048), ""},
        {"bomb", AssetType::IMAGE, pngHead(20000, 20000), "the image is 20000 x 20000" + beyond},
        {"too wide", AssetType::IMAGE, pngHead(8193, 1), "the image is 8193 x 1" + beyond},
        {"too many pixels", AssetType::IMAGE, pngHead(4097, 4096), "the image is 4097 x 4096" + beyond},
        {"largest header", AssetType::IMAGE, pngHead(0xFFFFFFFF, 0xFFFFFFFF),
         "the image is 4294967295 x 4294967295" + beyond},
        {"no size", AssetType::IMAGE, pngHead(0, 32), "its PNG header gives no size"},
        {"cut header", AssetType::IMAGE, pngHead(1, 1, 1), "it is not a PNG image"},
        {"text as image", AssetType::IMAGE, bytes("this is not what the file should hold"), "it is not a PNG image"},
        {"empty image", AssetType::IMAGE, {}, "the file is empty"},
        {"wav", AssetType::SOUND, bytes("RIFF\x24\0\0\0WAVEfmt "s), ""},
        {"mp3 tag", AssetType::MUSIC, bytes("ID3\x04"), ""},
        {"mp3 frame", AssetType::MUSIC, {0xFF, 0xFB, 0x90, 0x64}, ""},
        {"riff not wave", AssetType::SOUND, bytes("RIFF\x24\0\0\0AVI LIST"s), "it is neither a WAV nor an MP3 sound"},
        {"png as music", AssetType::MUSIC, pngHead(1, 1), "it is neither a WAV nor an MP3 sound"},
        {"empty sound", AssetType::SOUND, {}, "the file is empty"},
        {"truetype", AssetType::FONT, {0x00, 0x01, 0x00, 0x00, 0x00, 0x0A}, ""},
        {"opentype", AssetType::FONT, bytes("OTTO\x00\x0A"s), ""},
        {"text as font", AssetType::FONT, bytes("this is not a font"), "it is not a TrueType font"},
        {"empty text", AssetType::TEXT, {}, ""},
        {"any binary", AssetType::BINARY, bytes("anything"), ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.error.empty()) {
            EXPECT_NO_THROW(AssetHeader::check(row.kind, row.head));
        } else {
            // The match is exact, so a changed wording or number in a message fails its row.
            EXPECT_THAT([&] { AssetHeader::check(row.kind, row.head); }, ThrowsMessage<lang::Error>(StrEq(row.error)));
        }
    }
}

// The head ends right after the height, so the size has to come from the header fields, with no
// pixel data present.
TEST(AssetHeader, APngGivesItsSizeWithoutBeingDecoded) {
    const auto size = AssetHeader::pngSize(pngHead(400, 300));
    EXPECT_EQ(size.width, 400);
    EXPECT_EQ(size.height, 300);
}
