// Seeds of the small-format fuzz targets: files written by our encoders and hand-made
// metafiles, so the fuzzer starts from every layout the readers know.
#include "MetafileBytes.h"
#include "fuzz/FuzzSeed.h"
#include "qel/imageio/formats/PcxCodec.h"
#include "qel/imageio/formats/PsdCodec.h"
#include "qel/imageio/formats/TgaCodec.h"

#include <gtest/gtest.h>

using namespace QelFormats;
using namespace FormatTest;

// Encoding uses ASSERT, so a failed encoder ends the test before its output can become a seed,
// while a failed write is reported and the other seeds are still tried.
TEST(FormatsFuzzSeeds, RasterFormats) {
    const RasterImage opaque = MakeTestImage(9, 4, false);
    const RasterImage alpha = MakeTestImage(9, 4, true);
    std::vector<BYTE> file;
    ASSERT_EQ(EncodePcx(opaque, file), FormatResult::ok);
    EXPECT_TRUE(WriteFuzzSeed("image_pcx", "rgb.pcx", file));
    for (bool rle : {false, true})
        for (const RasterImage* image : {&opaque, &alpha}) {
            // Gives four names, raw or rle with -opaque or -alpha, so no seed overwrites another
            // of the same target.
            const std::string name =
                std::string(rle ? "rle" : "raw") + (image->hasAlpha ? "-alpha" : "-opaque");
            ASSERT_EQ(EncodeTga(*image, rle, file), FormatResult::ok);
            EXPECT_TRUE(WriteFuzzSeed("image_tga", name + ".tga", file));
            ASSERT_EQ(EncodePsd(*image, rle, file), FormatResult::ok);
            EXPECT_TRUE(WriteFuzzSeed("image_psd", name + ".psd", file));
        }
    // A colour-mapped TGA and a palette PCX.
    ByteWriter tga;
    tga.U8(0).U8(1).U8(9).U16(0).U16(2).U8(16).U16(0).U16(0).U16(2).U16(2).U8(8).U8(0x21);
    // Two 16-bit map entries come first. Packet 0x81 then repeats index 0 twice, and 0x01
    // introduces two literal indices, 1 and 0, which completes the 2 x 2 image.
    tga.U16(0x7C00).U16(0x801F).Raw({0x81, 0, 0x01, 1, 0});
    EXPECT_TRUE(WriteFuzzSeed("image_tga", "mapped.tga", tga.data));
    ByteWriter pcx;
    pcx.U8(0x0A).U8(5).U8(1).U8(8).U16(0).U16(0).U16(3).U16(1).U16(96).U16(96).Zeros(49);
    // The 128-byte header ends after the 58 zeros. Row one is 1, 1, 1, 2. Row two is 0xC1 four
    // times, a value that must be coded as a run because its top bits mark a count. The byte 0x0C
    // announces the 256-colour palette.
    pcx.U8(1).U16(4).U16(1).Zeros(58).Raw({0xC3, 1, 2, 0xC4, 0xC1}).U8(0x0C).Zeros(768);
    EXPECT_TRUE(WriteFuzzSeed("image_pcx", "palette.pcx", pcx.data));
}

TEST(FormatsFuzzSeeds, Metafiles) {
    WmfBuilder wmf;
    wmf.Rec(0x0103, {8}).Rec(0x020B, {0, 0}).Rec(0x020C, {40, 40});
    // WMF objects take the lowest free slot in order of creation, so the brush is 0 and the pen is
    // 1.
    wmf.SolidBrush(0x0000FF).Select(0).Pen(0, 2, 0xFF0000).Select(1);
    wmf.Rectangle(2, 2, 20, 20).Rec(0x0418, {38, 38, 10, 10}).Rec(0x061C, {6, 6, 30, 38, 2, 22});
    wmf.Rec(0x0106, {2}).Rec(0x0538, {2, 3, 3, 0, 0, 30, 0, 0, 30, 5, 5, 9, 5, 5, 9});
    wmf.Rec(0x0324, {3, 1, 1, 9, 1, 5, 9}).Rec(0x0325, {2, 0, 39, 39, 0});
    wmf.Rec(0x0214, {3, 3}).Rec(0x0213, {30, 30}).Rec(0x001E, {}).Rec(0x0127, {-1});
    ByteWriter blit;
    // Height comes before width and y before x, as in other WMF records: a 2 x 1 source stretched
    // to 20 x 20.
    blit.U32(0x00CC0020).U16(0).I16(1).I16(2).I16(0).I16(0).I16(20).I16(20).I16(0).I16(0);
    blit.Raw(Dib24(2, 1, {0x0000FF, 0xFF0000}));
    // RecBytes counts 16-bit words, so the parameters must have an even length; here they are 22 +
    // 48 = 70 bytes.
    wmf.RecBytes(0x0F43, blit.data);
    EXPECT_TRUE(WriteFuzzSeed("image_wmf", "placeable.wmf", wmf.Build(true, 0, 0, 40, 40, 96)));
    EXPECT_TRUE(WriteFuzzSeed("image_wmf", "plain.wmf", wmf.Build(false, 0, 0, 0, 0, 0)));

    EmfBuilder emf;
    emf.SolidBrush(1, 0x0000FF).Select(1).Pen(2, 0, 3, 0xFF0000).Select(2);
    // Maps 100 logical units to 48 pixels, so the shapes below use coordinates up to 100.
    emf.Rec(17, {8}).Rec(9, {100, 100}).Rec(11, {48, 48});
    emf.Rectangle(0, 0, 50, 50).Rec(42, {50, 50, 100, 100}).Rec(44, {0, 50, 50, 100, 10, 10});
    emf.Rec(59, {}).Rec(27, {10, 10}).Rec(54, {90, 10}).Rec(54, {50, 90}).Rec(61, {});
    emf.Rec(60, {}).Rec(63, {0, 0, 0, 0});
    // The mapping mode changes between save and restore, so restoring the latest state has
    // something to undo.
    emf.Rec(33, {}).Rec(17, {3}).Rec(34, {-1});
    ByteWriter xform;
    // A shear: x becomes x + 2 and y becomes 0.5x + y + 3.
    xform.F32(1).F32(0.5f).F32(0).F32(1).F32(2).F32(3);
    emf.Rec(35, xform.data);
    emf.Rec(4, {0, 0, 0, 0, 3, 0, 0, 20, 40, 40, 0});
    emf.Rec(2, {0, 0, 0, 0, 4, 0, 40, 0, 0, 40, 0, 40, 40});
    // Stock objects replace the brush and pen first, so object 1 is no longer selected when it is
    // deleted.
    emf.Select(0x80000005).Select(0x80000007).Rec(40, {1});
    EXPECT_TRUE(WriteFuzzSeed("image_emf", "shapes.emf", emf.Build(48)));
}
