/*
 * Exercises the PSD encoder and decoder by round trip and with documents assembled by hand.
 * PsdHead writes everything up to the compression word; a test then adds that word, the row byte
 * counts where PackBits is used, and the channel data one channel after another. Colour under
 * partial alpha is stored blended with white, so the alpha tests compare within a tolerance or
 * against values worked out by hand. Refused documents must leave the output image empty.
 */
#include "qel/imageio/formats/PsdCodec.h"
#include "FormatBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace QelFormats;
using namespace FormatTest;

namespace {

// Header and the three sections up to the compression word.
ByteWriter PsdHead(int channels, int w, int h, int depth, int mode, const Bytes& colorData = {},
                   int version = 1) {
    // Numbers are big-endian and height comes before width. The header is 26 bytes long, followed
    // by three sections that each begin with a 32-bit length.
    ByteWriter f;
    f.Text("8BPS").BE16(version).Zeros(6).BE16(channels).BE32(h).BE32(w).BE16(depth).BE16(mode);
    f.BE32(static_cast<uint32_t>(colorData.size())).Raw(colorData);
    // The four resource bytes are there so that a reader which ignores the section length would
    // take them for the next section.
    f.BE32(4).Raw({1, 2, 3, 4}); // image resources, skipped
    f.BE32(0);                   // layers and masks
    return f;
}

} // namespace

TEST(PsdCodec, RoundTripsRawAndPackBits) {
    for (bool rle : {false, true}) {
        // A PackBits packet covers at most 128 bytes, so rows of 200 cannot fit in a single
        // packet.
        const RasterImage src = MakeTestImage(200, 3, false);
        std::vector<BYTE> file;
        ASSERT_EQ(EncodePsd(src, rle, file), FormatResult::ok);
        RasterImage back;
        ASSERT_EQ(DecodePsd(file.data(), file.size(), back), FormatResult::ok);
        EXPECT_FALSE(back.hasAlpha);
        EXPECT_EQ(back.pixels, src.pixels) << "rle " << rle;
    }
}

TEST(PsdCodec, AlphaRoundTripsThroughTheWhiteMatte) {
    for (bool rle : {false, true}) {
        const RasterImage src = MakeTestImage(40, 7, true);
        std::vector<BYTE> file;
        ASSERT_EQ(EncodePsd(src, rle, file), FormatResult::ok);
        // The channel count is the big-endian word at offset 12, so its low byte is at 13.
        EXPECT_EQ(file[13], 4) << "four channels";
        RasterImage back;
        ASSERT_EQ(DecodePsd(file.data(), file.size(), back), FormatResult::ok);
        EXPECT_TRUE(back.hasAlpha);
        for (size_t i = 0; i < src.pixels.size(); i += 4) {
            const int a = src.pixels[i + 3];
            ASSERT_EQ(back.pixels[i + 3], a);
            // At zero alpha the stored composite is plain white and the original colour cannot be
            // recovered, so only the alpha is compared.
            if (a == 0)
                continue;
            // Matting rounds to a 255th of the composite; removing it scales that by 255 / a.
            const int tolerance = 1 + 255 / (2 * a);
            // The allowed error is 1 for alpha 255 and for alpha 128, but 1 + 255 / 2 = 128 for
            // alpha 1, where a single rounding step in the file is magnified 255 times.
            for (int c = 0; c < 3; ++c)
                EXPECT_LE(std::abs(back.pixels[i + c] - src.pixels[i + c]), tolerance)
                    << "pixel " << i / 4 << " alpha " << a;
        }
    }
}

TEST(PsdCodec, ReadsGreyIndexedAndExtraChannels) {
    {
        // Grey with alpha, PackBits: the colour under half alpha is matted with white.
        ByteWriter f = PsdHead(2, 2, 1, 8, 1);
        // The compression word is followed by one byte count for each row of each channel: 3 for
        // the grey row and 2 for the alpha row.
        f.BE16(1).BE16(3).BE16(2);
        f.Raw({0x01, 191, 0}); // grey: literal of two
        f.Raw({0xFF, 128});    // alpha: run of two
        RasterImage image;
        ASSERT_EQ(DecodePsd(f.data.data(), f.Size(), image), FormatResult::ok);
        EXPECT_TRUE(image.hasAlpha);
        // Removing the white matte gives 255 - (255 - 191) * 255 / 128 = 127.5, which rounds to
        // 128.
        EXPECT_EQ(PixelAt(image, 0, 0), Rgb(128, 128, 128, 128));
        // A stored 0 at this alpha would work out to about -253, so the result has to be clamped
        // to 0.
        EXPECT_EQ(PixelAt(image, 1, 0), Rgb(0, 0, 0, 128));
    }
    {
        // Indexed: the palette is stored as 256 reds, 256 greens, 256 blues.
        Bytes palette(768, 0);
        // Entry 5 is spread over three 256-byte blocks, so reading the palette as triples would
        // not find these values.
        palette[5] = 11, palette[256 + 5] = 22, palette[512 + 5] = 33;
        ByteWriter f = PsdHead(1, 1, 1, 8, 2, palette);
        f.BE16(0).U8(5);
        RasterImage image;
        ASSERT_EQ(DecodePsd(f.data.data(), f.Size(), image), FormatResult::ok);
        EXPECT_FALSE(image.hasAlpha);
        EXPECT_EQ(PixelAt(image, 0, 0), Rgb(11, 22, 33));
    }
    {
        // RGB with alpha and a spare channel after it, raw.
        ByteWriter f = PsdHead(5, 1, 1, 8, 3);
        // The fourth channel is the alpha, and the fifth value, 77, must have no effect on the
        // pixel.
        f.BE16(0).Raw({10, 20, 30, 255, 77});
        RasterImage image;
        ASSERT_EQ(DecodePsd(f.data.data(), f.Size(), image), FormatResult::ok);
        EXPECT_EQ(PixelAt(image, 0, 0), Rgb(10, 20, 30, 255));
    }
}

TEST(PsdCodec, MalformedAndUnsupportedFiles) {
    auto file = [](ByteWriter f, std::initializer_list<int> data) {
        f.Raw(data);
        return f.data;
    };
    Bytes sectionPastEnd = PsdHead(3, 1, 1, 8, 3).data;
    // The offset skips the 26-byte header and the empty colour section's 4-byte length, then lands
    // on the low byte of the resource length, which becomes 255.
    sectionPastEnd[26 + 4 + 3] = 0xFF; // image resources longer than the file
    // Several entries carry no pixel data yet expect unsupported or tooLarge, so the header has to
    // be judged before the data is missed. In the PackBits entries, a head of 0x02 is a literal of
    // three and 0xFD a run of four, both too long for a row of two, while 0x00 supplies one byte
    // of a row of three. The huge case needs 48,000 row counts, or 96,000 bytes, before its first
    // packet.
    const struct {
        const char* name;
        Bytes bytes;
        FormatResult expect;
    } cases[] = {
        {"empty", {}, FormatResult::malformed},
        {"signature", file(ByteWriter().Text("8BPX").Zeros(30), {}), FormatResult::malformed},
        {"large document", file(PsdHead(3, 1, 1, 8, 3, {}, 2), {0, 0, 1, 2, 3}),
         FormatResult::unsupported},
        {"sixteen bits", file(PsdHead(3, 1, 1, 16, 3), {0, 0}), FormatResult::unsupported},
        {"cmyk", file(PsdHead(4, 1, 1, 8, 4), {0, 0}), FormatResult::unsupported},
        {"no channels", file(PsdHead(0, 1, 1, 8, 1), {0, 0, 1}), FormatResult::malformed},
        {"rgb with two channels", file(PsdHead(2, 1, 1, 8, 3), {0, 0, 1, 2}),
         FormatResult::malformed},
        {"zero height", file(PsdHead(3, 1, 0, 8, 3), {0, 0}), FormatResult::malformed},
        {"too wide", file(PsdHead(3, 30000, 1, 8, 3), {0, 0}), FormatResult::tooLarge},
        {"section past the end", sectionPastEnd, FormatResult::malformed},
        {"indexed without palette", file(PsdHead(1, 1, 1, 8, 2), {0, 0, 1}),
         FormatResult::malformed},
        {"zip", file(PsdHead(3, 1, 1, 8, 3), {0, 2, 1, 2, 3}), FormatResult::unsupported},
        {"unknown compression", file(PsdHead(3, 1, 1, 8, 3), {0, 9, 1, 2, 3}),
         FormatResult::malformed},
        {"raw truncated", file(PsdHead(3, 2, 2, 8, 3), {0, 0, 1, 2, 3}), FormatResult::malformed},
        {"counts past the end", file(PsdHead(1, 4, 1, 8, 1), {0, 1, 0, 9, 3, 1, 2, 3}),
         FormatResult::malformed},
        {"row count too small", file(PsdHead(1, 4, 1, 8, 1), {0, 1, 0, 1, 0xFD}),
         FormatResult::malformed},
        {"literal past the row", file(PsdHead(1, 2, 1, 8, 1), {0, 1, 0, 4, 0x02, 1, 2, 3}),
         FormatResult::malformed},
        {"run past the row", file(PsdHead(1, 2, 1, 8, 1), {0, 1, 0, 2, 0xFD, 7}),
         FormatResult::malformed},
        {"row falls short", file(PsdHead(1, 3, 1, 8, 1), {0, 1, 0, 2, 0x00, 7}),
         FormatResult::malformed},
        {"huge from a few bytes", file(PsdHead(3, 16000, 16000, 8, 3), {0, 1, 0, 2, 0x81, 0}),
         FormatResult::malformed},
    };
    for (const auto& c : cases) {
        RasterImage image;
        EXPECT_EQ(DecodePsd(c.bytes.data(), c.bytes.size(), image), c.expect) << c.name;
        // Both the dimensions and the buffer are checked, so a decoder that allocates or fills
        // pixels before failing must clear them again.
        EXPECT_TRUE(image.IsEmpty() && image.pixels.empty()) << c.name;
    }
}
