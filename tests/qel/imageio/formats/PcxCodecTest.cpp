/*
 * Checks the PCX encoder and decoder against each other and against files written byte by byte.
 * The round trips start from a generated image, while the other tests build a 128-byte header with
 * PcxWriter, append pixel bytes and sometimes a trailing palette, and hand the buffer to
 * DecodePcx. Expected pixels are worked out by hand from those bytes, so an error shared by
 * encoder and decoder still shows. The refusal tables also require the output image to stay empty
 * when decoding fails.
 */
#include "qel/imageio/formats/PcxCodec.h"
#include "FormatBytes.h"

#include <gtest/gtest.h>

using namespace QelFormats;
using namespace FormatTest;

namespace {

// The fields go out in file order and each has a fixed offset, so inserting or resizing one shifts
// everything after it. An encoding of 1 means run-length data and 0 means raw bytes; bytesPerLine
// counts one plane of one row, padding included.
ByteWriter PcxWriter(int bits, int planes, int w, int h, int bytesPerLine, int encoding = 1) {
    ByteWriter f;
    f.U8(0x0A).U8(5).U8(encoding).U8(bits);
    // The window corners are inclusive, so a width of 1 is stored as xMin 0 and xMax 0.
    f.U16(0).U16(0).U16(w - 1).U16(h - 1).U16(96).U16(96);
    // EGA palette: entry i = (i * 16, 255 - i * 16, i)
    for (int i = 0; i < 16; ++i)
        f.U8(i * 16).U8(255 - i * 16).U8(i);
    f.U8(0).U8(planes).U16(bytesPerLine).U16(1);
    // Pixel data starts at offset 128, so the rest of the header is filled up to that size
    // whatever was written before.
    f.Zeros(128 - f.Size());
    return f;
}

} // namespace

TEST(PcxCodec, RoundTripKeepsEveryColour) {
    for (int w : {1, 5, 64}) {
        const RasterImage src = MakeTestImage(w, 3, false);
        std::vector<BYTE> file;
        ASSERT_EQ(EncodePcx(src, file), FormatResult::ok);
        // The 16-bit field at offset 66 is little-endian. Rounding up to even turns widths 1, 5
        // and 64 into 6-bit-clean sizes of 2, 6 and 64 bytes, so the odd widths exercise the pad
        // byte and 64 the case without one.
        EXPECT_EQ(file[66] | (file[67] << 8), (w + 1) & ~1) << "bytes per line are even";
        RasterImage back;
        ASSERT_EQ(DecodePcx(file.data(), file.size(), back), FormatResult::ok);
        ASSERT_EQ(back.width, w);
        ASSERT_EQ(back.height, 3);
        EXPECT_FALSE(back.hasAlpha);
        // This compares the alpha bytes too, so the decoder has to fill them just as the source
        // image does even though the file holds no alpha.
        EXPECT_EQ(back.pixels, src.pixels);
    }
}

TEST(PcxCodec, EncoderDropsAlpha) {
    const RasterImage src = MakeTestImage(4, 2, true);
    std::vector<BYTE> file;
    ASSERT_EQ(EncodePcx(src, file), FormatResult::ok);
    RasterImage back;
    ASSERT_EQ(DecodePcx(file.data(), file.size(), back), FormatResult::ok);
    // The 4 x 2 image has eight pixels of four bytes, with red at offset 2 and alpha at offset 3.
    // Red must come back unchanged, which shows that alpha is discarded and not blended into the
    // colour.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(back.pixels[i * 4 + 3], 255);
        EXPECT_EQ(back.pixels[i * 4 + 2], src.pixels[i * 4 + 2]);
    }
}

TEST(PcxCodec, EightBitPaletteWithRunsAcrossRows) {
    // 3 x 2, bytes per line 4: row 0 = 1 2 C5 pad, row 1 = C5 C5 C5 pad; the run of five C5
    // (an index that must be escaped) runs from row 0 into row 1.
    ByteWriter f = PcxWriter(8, 1, 3, 2, 4);
    // Bytes with both top bits set are run heads whose low six bits are the count. The first C5
    // therefore means five copies and the second is the value, giving 1 + 1 + 5 + 1 = 8 bytes, or
    // two rows of four. The run also covers the pad byte of row 0, so a decoder that drops its run
    // at a row end would misread row 1.
    f.Raw({1, 2, 0xC5, 0xC5, 0});
    // The marker byte and the 768 palette bytes after it form the last 769 bytes of the file.
    f.U8(0x0C);
    for (int i = 0; i < 256; ++i) {
        if (i == 0xC5)
            f.Raw({200, 100, 50});
        else
            f.Raw({i, 0, 0});
    }
    RasterImage image;
    ASSERT_EQ(DecodePcx(f.data.data(), f.Size(), image), FormatResult::ok);
    EXPECT_EQ(PixelAt(image, 0, 0), Rgb(1, 0, 0));
    EXPECT_EQ(PixelAt(image, 1, 0), Rgb(2, 0, 0));
    EXPECT_EQ(PixelAt(image, 2, 0), Rgb(200, 100, 50));
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(PixelAt(image, x, 1), Rgb(200, 100, 50));
}

TEST(PcxCodec, TrailingPaletteMustBeWhole) {
    // 2 x 1, raw: indices 1 and 2; the palette maps index i to red i * 10.
    ByteWriter pixels = PcxWriter(8, 1, 2, 1, 2, 0);
    pixels.Raw({1, 2});
    ByteWriter whole = pixels;
    whole.U8(0x0C);
    for (int i = 0; i < 256; ++i)
        whole.Raw({(i * 10) & 0xFF, 0, 0});
    // With 128 header bytes and 2 pixel bytes, the marker sits at offset 130, which is also
    // full.size() - 769. The variants below are cut from this one buffer.
    const Bytes& full = whole.data;
    Bytes padded = pixels.data;
    padded.insert(padded.end(), {0, 0, 0});
    padded.insert(padded.end(), full.end() - 769, full.end());
    Bytes wrongMarker = full;
    wrongMarker[full.size() - 769] = 0x0D;
    // A missing palette and a damaged one are told apart. With nothing after the pixels, index 2
    // becomes grey level 2, but leftover bytes that do not end in a whole marked palette make the
    // file malformed instead of falling back to grey. Padding is accepted because the palette is
    // located from the end of the file.
    const struct {
        const char* name;
        Bytes bytes;
        FormatResult expect;
        RasterPixel second; // pixel (1, 0) when read
    } cases[] = {
        {"whole palette", full, FormatResult::ok, Rgb(20, 0, 0)},
        {"padding before the palette", padded, FormatResult::ok, Rgb(20, 0, 0)},
        {"nothing after the pixels: grey", pixels.data, FormatResult::ok, Rgb(2, 2, 2)},
        {"palette cut by one byte",
         Bytes(full.begin(), full.end() - 1),
         FormatResult::malformed,
         {}},
        {"only the marker", Bytes(full.begin(), full.end() - 768), FormatResult::malformed, {}},
        {"no marker", wrongMarker, FormatResult::malformed, {}},
    };
    for (const auto& c : cases) {
        RasterImage image;
        ASSERT_EQ(DecodePcx(c.bytes.data(), c.bytes.size(), image), c.expect) << c.name;
        if (c.expect == FormatResult::ok)
            EXPECT_EQ(PixelAt(image, 1, 0), c.second) << c.name;
        else
            EXPECT_TRUE(image.IsEmpty()) << c.name;
    }
}

TEST(PcxCodec, LowDepthLayouts) {
    {
        // Eight-bit without a trailing palette: grey levels.
        ByteWriter f = PcxWriter(8, 1, 2, 1, 2, 0);
        f.Raw({7, 200});
        RasterImage image;
        ASSERT_EQ(DecodePcx(f.data.data(), f.Size(), image), FormatResult::ok);
        EXPECT_EQ(PixelAt(image, 1, 0), Rgb(200, 200, 200));
    }
    {
        // One bit, one plane: black and white whatever the header palette says.
        ByteWriter f = PcxWriter(1, 1, 10, 1, 2, 0);
        // The highest bit is the leftmost pixel, so pixel 9 is the second bit of the second byte.
        // Header entries 0 and 1 are (0, 255, 0) and (16, 239, 1), so using them here would fail
        // the black and white checks.
        f.Raw({0b10100000, 0b01000000});
        RasterImage image;
        ASSERT_EQ(DecodePcx(f.data.data(), f.Size(), image), FormatResult::ok);
        EXPECT_EQ(PixelAt(image, 0, 0), Rgb(255, 255, 255));
        EXPECT_EQ(PixelAt(image, 1, 0), Rgb(0, 0, 0));
        EXPECT_EQ(PixelAt(image, 2, 0), Rgb(255, 255, 255));
        EXPECT_EQ(PixelAt(image, 9, 0), Rgb(255, 255, 255));
    }
    {
        // One bit in four planes: the planes are the index bits, low plane first.
        ByteWriter f = PcxWriter(1, 4, 2, 1, 2, 0);
        // Each plane supplies two bytes for the row, the second being padding. Pixel 0 has its bit
        // set in planes 0, 2 and 3, and pixel 1 in planes 1 and 3.
        f.Raw({0b10000000, 0, 0b01000000, 0, 0b10000000, 0, 0b11000000, 0});
        RasterImage image;
        ASSERT_EQ(DecodePcx(f.data.data(), f.Size(), image), FormatResult::ok);
        EXPECT_EQ(PixelAt(image, 0, 0), Rgb(13 * 16, 255 - 13 * 16, 13)); // 1 + 4 + 8
        EXPECT_EQ(PixelAt(image, 1, 0), Rgb(10 * 16, 255 - 10 * 16, 10)); // 2 + 8
    }
    {
        // Eight bits in four planes: red, green, blue and alpha.
        ByteWriter f = PcxWriter(8, 4, 1, 1, 2, 0);
        f.Raw({10, 0, 20, 0, 30, 0, 40, 0});
        RasterImage image;
        ASSERT_EQ(DecodePcx(f.data.data(), f.Size(), image), FormatResult::ok);
        EXPECT_TRUE(image.hasAlpha);
        // RasterPixel lists blue first, so the planes 10, 20, 30 appear reversed. The extra
        // parentheses keep the macro from splitting its arguments at the commas inside the braces.
        EXPECT_EQ(PixelAt(image, 0, 0), (RasterPixel{30, 20, 10, 40}));
    }
}

TEST(PcxCodec, MalformedFilesAreRefused) {
    // The writer is taken by value, so the bytes are appended to a copy and the finished buffer is
    // returned.
    auto withData = [](ByteWriter f, std::initializer_list<int> data) {
        f.Raw(data);
        return f.data;
    };
    Bytes badMaker = PcxWriter(8, 3, 1, 1, 2).data;
    badMaker[0] = 0x0B;
    Bytes backwards = PcxWriter(8, 3, 1, 1, 2).data;
    backwards[4] = 0x10; // xMin 16 above xMax 0
    // Each entry breaks one relation between header and data. Seventeen one-bit pixels need three
    // bytes where the header grants two; the truncated run delivers 4 of 12 bytes and then a run
    // head with no value; the raw case has 3 of 6 bytes. The huge case claims 768,000,000 bytes
    // but its single run yields only 63, so it must end as malformed.
    const struct {
        const char* name;
        Bytes bytes;
        FormatResult expect;
    } cases[] = {
        {"empty", {}, FormatResult::malformed},
        {"short header", Bytes(badMaker.begin() + 1, badMaker.begin() + 100),
         FormatResult::malformed},
        {"manufacturer", badMaker, FormatResult::malformed},
        {"window backwards", backwards, FormatResult::malformed},
        {"bytes per line below width", withData(PcxWriter(8, 1, 9, 1, 8), {0xC9, 1}),
         FormatResult::malformed},
        {"bits below width", withData(PcxWriter(1, 1, 17, 1, 2), {0, 0, 0}),
         FormatResult::malformed},
        {"truncated run", withData(PcxWriter(8, 3, 2, 2, 2), {0xC4, 1, 0xC3}),
         FormatResult::malformed},
        {"truncated raw", withData(PcxWriter(8, 3, 2, 1, 2, 0), {1, 2, 3}),
         FormatResult::malformed},
        {"huge from a few bytes", withData(PcxWriter(8, 3, 16000, 16000, 16000), {0xFF, 0}),
         FormatResult::malformed},
        {"too wide", withData(PcxWriter(8, 1, 20000, 1, 20000), {0}), FormatResult::tooLarge},
        {"four bits in two planes", withData(PcxWriter(4, 2, 1, 1, 2), {0, 0, 0, 0}),
         FormatResult::unsupported},
        {"sixteen bits", withData(PcxWriter(16, 1, 1, 1, 2), {0, 0}), FormatResult::unsupported},
    };
    for (const auto& c : cases) {
        RasterImage image;
        // A non-fatal check lets the remaining cases run after a failure, and the case name
        // identifies which one it was.
        EXPECT_EQ(DecodePcx(c.bytes.data(), c.bytes.size(), image), c.expect) << c.name;
        EXPECT_TRUE(image.IsEmpty() && image.pixels.empty()) << c.name;
    }
}
