/*
 * Tests the TGA codec with round trips through EncodeTga and with small files whose header comes
 * from TgaWriter. The hand-made files vary the image type, pixel depth and descriptor byte, then
 * check where the stored pixels land and how their bits become colour and alpha. Coordinates in
 * the checks are those of the decoded image, whose row 0 is the top, whatever order the file uses.
 * Failed decodes must hand back an empty image.
 */
#include "qel/imageio/formats/TgaCodec.h"
#include "FormatBytes.h"

#include <gtest/gtest.h>

using namespace QelFormats;
using namespace FormatTest;

namespace {

// The descriptor holds the number of alpha bits in its low four bits, 0x10 for right-to-left and
// 0x20 for top-down; with neither flag, storage starts at the bottom left.
ByteWriter TgaWriter(int type, int w, int h, int depth, int descriptor, int mapType = 0,
                     int mapFirst = 0, int mapLength = 0, int mapBits = 0, int idLength = 0) {
    ByteWriter f;
    f.U8(idLength).U8(mapType).U8(type).U16(mapFirst).U16(mapLength).U8(mapBits);
    // The two zero words are the image origin. Width then falls at offset 12, depth at 16 and the
    // descriptor at 17, for a header of 18 bytes.
    f.U16(0).U16(0).U16(w).U16(h).U8(depth).U8(descriptor);
    f.Zeros(idLength);
    return f;
}

} // namespace

TEST(TgaCodec, RoundTripsRawAndRunLengthWithAndWithoutAlpha) {
    for (bool rle : {false, true})
        for (bool alpha : {false, true}) {
            // A packet holds at most 128 pixels, so a longer run has to be split.
            const RasterImage src = MakeTestImage(300, 4, alpha); // runs longer than a packet
            std::vector<BYTE> file;
            ASSERT_EQ(EncodeTga(src, rle, file), FormatResult::ok);
            // Type 2 is raw true colour and type 10 is its run-length form.
            EXPECT_EQ(file[2], rle ? 10 : 2);
            EXPECT_EQ(file[16], alpha ? 32 : 24);
            RasterImage back;
            ASSERT_EQ(DecodeTga(file.data(), file.size(), back), FormatResult::ok);
            EXPECT_EQ(back.hasAlpha, alpha);
            EXPECT_EQ(back.pixels, src.pixels) << "rle " << rle << " alpha " << alpha;
            if (rle) {
                // The bound is the header plus raw pixels: 3618 bytes at 24 bits and 4818 at 32.
                EXPECT_LT(file.size(), 18 + 300 * 4 * (alpha ? 4 : 3)) << "runs compress";
            }
        }
}

TEST(TgaCodec, ColourMappedTopDownWithMapOffset) {
    // Indices 2..3 of a map that starts at 2; top-left origin.
    ByteWriter f = TgaWriter(1, 2, 2, 8, 0x20, 1, 2, 2, 24);
    f.Raw({30, 20, 10, 60, 50, 40}); // map entries (blue, green, red)
    // The map's first index is subtracted before the lookup, so index 2 reads the first stored
    // entry and index 3 the second.
    f.Raw({2, 3, 3, 2});
    RasterImage image;
    ASSERT_EQ(DecodeTga(f.data.data(), f.Size(), image), FormatResult::ok);
    EXPECT_FALSE(image.hasAlpha);
    EXPECT_EQ(PixelAt(image, 0, 0), Rgb(10, 20, 30));
    EXPECT_EQ(PixelAt(image, 1, 0), Rgb(40, 50, 60));
    EXPECT_EQ(PixelAt(image, 0, 1), Rgb(40, 50, 60));
}

TEST(TgaCodec, GreyRunsCrossRowsBottomUp) {
    // 3 x 2 grey, bottom-up: a raw packet of 2, then a run of 4 that crosses into the next row.
    ByteWriter f = TgaWriter(11, 3, 2, 8, 0);
    // Packet heads hold the count minus one in the low seven bits, and the top bit marks a run. So
    // 0x01 is two literal pixels and 0x83 is four copies of 99, which together make the six pixels
    // of the image.
    f.Raw({0x01, 10, 20, 0x83, 99});
    RasterImage image;
    ASSERT_EQ(DecodeTga(f.data.data(), f.Size(), image), FormatResult::ok);
    EXPECT_EQ(PixelAt(image, 0, 1), Rgb(10, 10, 10)); // first stored row is the bottom one
    EXPECT_EQ(PixelAt(image, 1, 1), Rgb(20, 20, 20));
    EXPECT_EQ(PixelAt(image, 2, 1), Rgb(99, 99, 99));
    EXPECT_EQ(PixelAt(image, 0, 0), Rgb(99, 99, 99));
}

TEST(TgaCodec, SixteenAndFifteenBitsAndRightToLeft) {
    {
        // 16 bits with one alpha bit: red opaque, green transparent.
        ByteWriter f = TgaWriter(2, 2, 1, 16, 0x01);
        // Each colour has five bits, with red highest and blue lowest. The second pixel has its
        // alpha bit clear but must keep its full green, so colour is not wiped under zero alpha.
        f.U16(0x8000 | 0x7C00).U16(0x03E0);
        RasterImage image;
        ASSERT_EQ(DecodeTga(f.data.data(), f.Size(), image), FormatResult::ok);
        EXPECT_TRUE(image.hasAlpha);
        EXPECT_EQ(PixelAt(image, 0, 0), Rgb(255, 0, 0));
        EXPECT_EQ(PixelAt(image, 1, 0), Rgb(0, 255, 0, 0));
    }
    {
        // 15 bits: the top bit is not alpha.
        ByteWriter f = TgaWriter(2, 1, 1, 15, 0);
        // Blue is at its maximum of 31 and green is 16, which scales to 16 * 255 / 31 = 131.6,
        // rounded to 0x84 (132).
        f.U16(0x001F | (0x10 << 5));
        RasterImage image;
        ASSERT_EQ(DecodeTga(f.data.data(), f.Size(), image), FormatResult::ok);
        EXPECT_FALSE(image.hasAlpha);
        EXPECT_EQ(PixelAt(image, 0, 0), Rgb(0, 0x84, 255));
    }
    {
        // Right-to-left, top-down 24 bits: the first stored pixel is the top right one.
        ByteWriter f = TgaWriter(2, 2, 1, 24, 0x30);
        // The first triple belongs at x = 1 and the second at x = 0, each stored blue first.
        f.Raw({1, 2, 3, 4, 5, 6});
        RasterImage image;
        ASSERT_EQ(DecodeTga(f.data.data(), f.Size(), image), FormatResult::ok);
        EXPECT_EQ(PixelAt(image, 1, 0), Rgb(3, 2, 1));
        EXPECT_EQ(PixelAt(image, 0, 0), Rgb(6, 5, 4));
    }
    {
        // 32 bits with no alpha bits declared: opaque.
        ByteWriter f = TgaWriter(2, 1, 1, 32, 0);
        // The fourth byte is 0 and would make the pixel transparent if it were read as alpha, but
        // the descriptor declares no alpha bits.
        f.Raw({1, 2, 3, 0});
        RasterImage image;
        ASSERT_EQ(DecodeTga(f.data.data(), f.Size(), image), FormatResult::ok);
        EXPECT_FALSE(image.hasAlpha);
        EXPECT_EQ(PixelAt(image, 0, 0), Rgb(3, 2, 1));
    }
}

TEST(TgaCodec, MalformedFilesAreRefused) {
    auto file = [](ByteWriter f, std::initializer_list<int> data) {
        f.Raw(data);
        return f.data;
    };
    // The file is 21 bytes long, so an identification field of 50 bytes would reach beyond its
    // end.
    Bytes idPastEnd = file(TgaWriter(2, 1, 1, 24, 0), {1, 2, 3});
    idPastEnd[0] = 50;
    // The map cases use an index on either side of the map: 1 when the map starts at 2, and 1 when
    // it holds only index 0. Head 0x82 asks for three pixels in an image of two. In the truncated
    // runs, the second packet promises two pixels, or six bytes, and has one. The huge case yields
    // 128 of 256,000,000 pixels, and the too-wide one expects tooLarge although it has no pixels
    // at all.
    const struct {
        const char* name;
        Bytes bytes;
        FormatResult expect;
    } cases[] = {
        {"empty", {}, FormatResult::malformed},
        {"short header", Bytes(10, 0), FormatResult::malformed},
        {"no image", file(TgaWriter(0, 1, 1, 24, 0), {1, 2, 3}), FormatResult::malformed},
        {"zero width", file(TgaWriter(2, 0, 1, 24, 0), {}), FormatResult::malformed},
        {"index below the map", file(TgaWriter(1, 1, 1, 8, 0, 1, 2, 1, 24), {1, 2, 3, 1}),
         FormatResult::malformed},
        {"index past the map", file(TgaWriter(1, 1, 1, 8, 0, 1, 0, 1, 24), {1, 2, 3, 1}),
         FormatResult::malformed},
        {"map entry size", file(TgaWriter(1, 1, 1, 8, 0, 1, 0, 1, 12), {1, 2, 0}),
         FormatResult::malformed},
        {"indices without map", file(TgaWriter(1, 1, 1, 8, 0), {0}), FormatResult::malformed},
        {"map past the end", file(TgaWriter(1, 1, 1, 8, 0, 1, 0, 200, 24), {0}),
         FormatResult::malformed},
        {"run past the image", file(TgaWriter(10, 2, 1, 24, 0), {0x82, 1, 2, 3}),
         FormatResult::malformed},
        {"truncated runs", file(TgaWriter(10, 4, 1, 24, 0), {0x81, 1, 2, 3, 0x01, 4}),
         FormatResult::malformed},
        {"truncated raw", file(TgaWriter(2, 2, 2, 24, 0), {1, 2, 3}), FormatResult::malformed},
        {"huge from a few bytes", file(TgaWriter(10, 16000, 16000, 24, 0), {0xFF, 1, 2, 3}),
         FormatResult::malformed},
        {"id past the end", idPastEnd, FormatResult::malformed},
        {"too wide", file(TgaWriter(3, 20000, 1, 8, 0), {}), FormatResult::tooLarge},
        {"eight-bit true colour", file(TgaWriter(2, 1, 1, 8, 0), {1}), FormatResult::unsupported},
    };
    for (const auto& c : cases) {
        RasterImage image;
        EXPECT_EQ(DecodeTga(c.bytes.data(), c.bytes.size(), image), c.expect) << c.name;
        EXPECT_TRUE(image.IsEmpty() && image.pixels.empty()) << c.name;
    }
}
