/*
 * Checks DecodeEmf by building small metafiles record by record, playing them onto a raster and
 * probing single pixels. EmfBuilder collects the records and adds header and end record in Build;
 * PlayedEmf decodes the result and hands back the image. Probe points are chosen so that a wrong
 * mapping, row order, fill rule or paint order changes the colour read there. The last test edits
 * finished files or appends raw records, and expects a given error and an empty image.
 */
#include "qel/imageio/formats/EmfReader.h"
#include "MetafileBytes.h"

#include <gtest/gtest.h>

using namespace QelFormats;
using namespace FormatTest;

namespace {

// The high bit marks a stock object rather than a slot in the file's handle table. Selecting it
// keeps outlines from covering the pixels probed in fill tests.
constexpr uint32_t kNullPen = 0x80000008;

// Uses EXPECT because ASSERT needs a function that returns void; after a failed decode the image
// is still returned. At the default 48 pixels and with no mapping records, one logical unit is one
// pixel.
RasterImage PlayedEmf(const EmfBuilder& emf, int side = 48) {
    const Bytes file = emf.Build(side);
    RasterImage image;
    EXPECT_EQ(DecodeEmf(file.data(), file.size(), image), FormatResult::ok);
    return image;
}

// Parameters of the 16-bit point records. The values must come in x, y pairs: 0, 24, 47, 24 gives
// a count of 2 and 28 bytes in all.
Bytes Points16(std::initializer_list<int> xy) {
    ByteWriter p;
    p.Zeros(16).U32(static_cast<uint32_t>(xy.size() / 2)); // bounds, count
    for (int v : xy)
        p.I16(v);
    return p.data;
}

} // namespace

TEST(EmfReader, FramePlacesTheDrawing) {
    EmfBuilder emf;
    // Colours are COLORREFs with red in the low byte, so 0x0000FF is red and 0xFF0000 is blue.
    emf.SolidBrush(1, 0x0000FF).Select(1).Select(kNullPen).Rectangle(0, 0, 24, 24);
    const RasterImage image = PlayedEmf(emf);
    ASSERT_EQ(image.width, 48);
    ASSERT_EQ(image.height, 48);
    EXPECT_EQ(PixelAt(image, 12, 12), kRed);
    EXPECT_EQ(PixelAt(image, 30, 30), kClear);
}

TEST(EmfReader, PathBracketFillsAndStrokes) {
    EmfBuilder emf;
    emf.SolidBrush(1, 0x0000FF).Select(1).Pen(2, 0, 4, 0xFF0000).Select(2);
    emf.Rec(59, {});      // begin path
    emf.Rec(27, {8, 8});  // move to
    emf.Rec(54, {40, 8}); // line to
    emf.Rec(54, {40, 40});
    emf.Rec(54, {8, 40});
    // The left edge, from 8, 40 back to 8, 8, exists only through this record. The 4 wide pen on
    // it is what turns the pixel at 8, 24 blue.
    emf.Rec(61, {});           // close figure
    emf.Rec(60, {});           // end path
    emf.Rec(63, {0, 0, 0, 0}); // stroke and fill
    const RasterImage image = PlayedEmf(emf);
    EXPECT_EQ(PixelAt(image, 24, 24), kRed);
    EXPECT_EQ(PixelAt(image, 8, 24), kBlue) << "closing edge stroked";
    EXPECT_EQ(PixelAt(image, 2, 2), kClear);
}

// Between begin and end path the rectangle only adds to the path. No fill record follows, so even
// the centre must stay clear.
TEST(EmfReader, DrawingInsideAPathIsNotPaintedUntilFilled) {
    EmfBuilder emf;
    emf.SolidBrush(1, 0x0000FF).Select(1).Select(kNullPen);
    emf.Rec(59, {}).Rectangle(0, 0, 48, 48).Rec(60, {});
    const RasterImage image = PlayedEmf(emf);
    EXPECT_EQ(PixelAt(image, 24, 24), kClear);
}

TEST(EmfReader, WorldTransformAndAnisotropicMapping) {
    {
        EmfBuilder emf;
        emf.SolidBrush(1, 0x0000FF).Select(1).Select(kNullPen);
        ByteWriter xform;
        // Maps x to 2x + 4 and y to 2y, so the rectangle covers columns 4 to 24 and rows 0 to 20.
        // Shifting before scaling would stretch it to column 28 and paint the probe at 25, 10.
        xform.F32(2).F32(0).F32(0).F32(2).F32(4).F32(0); // scale 2, then 4 to the right
        emf.Rec(35, xform.data);
        emf.Rectangle(0, 0, 10, 10);
        const RasterImage image = PlayedEmf(emf);
        EXPECT_EQ(PixelAt(image, 22, 18), kRed);
        EXPECT_EQ(PixelAt(image, 2, 2), kClear);
        EXPECT_EQ(PixelAt(image, 25, 10), kClear);
    }
    {
        EmfBuilder emf;
        // The mode comes before the extents because GDI ignores extents set under a fixed mapping
        // mode.
        emf.Rec(17, {8});       // anisotropic
        emf.Rec(9, {100, 200}); // window extent
        emf.Rec(11, {48, 48});  // viewport extent
        emf.SolidBrush(1, 0x0000FF).Select(1).Select(kNullPen);
        // Each axis scales by itself: 50 * 48 / 100 = 24 columns and 200 * 48 / 200 = 48 rows.
        // Unmapped, the rectangle would also cover the probe at 30, 5.
        emf.Rectangle(0, 0, 50, 200); // the left half, the whole height
        const RasterImage image = PlayedEmf(emf);
        EXPECT_EQ(PixelAt(image, 5, 45), kRed);
        EXPECT_EQ(PixelAt(image, 30, 5), kClear);
    }
}

TEST(EmfReader, PolyPolygon16HoleAndStockObjects) {
    EmfBuilder emf;
    emf.Select(0x80000004).Select(kNullPen); // black brush
    ByteWriter p;
    // Bounds, two polygons, eight points in total, then four points for each polygon.
    p.Zeros(16).U32(2).U32(8).U32(4).U32(4);
    // Both squares run in the same direction, so the inner one is a hole only under the alternate
    // fill rule, the default; the winding rule would fill it.
    for (int v : {4, 4, 44, 4, 44, 44, 4, 44, 14, 14, 34, 14, 34, 34, 14, 34})
        p.I16(v);
    emf.Rec(91, p.data);
    const RasterImage image = PlayedEmf(emf);
    EXPECT_EQ(PixelAt(image, 24, 24), kClear);
    EXPECT_EQ(PixelAt(image, 8, 24), (RasterPixel{0, 0, 0, 255}));
}

TEST(EmfReader, PolylineAndBezierStroke) {
    EmfBuilder emf;
    emf.Pen(1, 0, 3, 0xFF0000).Select(1);
    emf.Rec(87, Points16({0, 24, 47, 24}));              // polyline across the middle
    // At the middle of the curve x is (4 + 3 * 4 + 3 * 44 + 44) / 8 = 24 and y is (40 + 3 * 4 + 3
    // * 4 + 40) / 8 = 13.
    emf.Rec(85, Points16({4, 40, 4, 4, 44, 4, 44, 40})); // arch whose top is at y = 13
    const RasterImage image = PlayedEmf(emf);
    EXPECT_EQ(PixelAt(image, 30, 24), kBlue);
    EXPECT_EQ(PixelAt(image, 24, 13), kBlue);
    EXPECT_EQ(PixelAt(image, 24, 4), kClear) << "the curve, not its control polygon";
}

TEST(EmfReader, StretchDibitsFromPaletteBitmap) {
    // A 2 x 2 bottom-up 8-bit bitmap: bottom row red, blue; top row blue, red.
    ByteWriter bmi;
    bmi.U32(40).I32(2).I32(2).U16(1).U16(8).U32(0).U32(8).I32(0).I32(0).U32(2).U32(0);
    bmi.Raw({0, 0, 255, 0, 255, 0, 0, 0});
    // Each row of two index bytes is padded to four.
    const Bytes bits = {0, 1, 0, 0, 1, 0, 0, 0};
    ByteWriter rec;
    // Offsets count from the start of the record, so they include its 8-byte head and 72 bytes of
    // fixed fields: the header starts at 80 and, being 48 bytes with its two colours, puts the
    // pixels at 128.
    const uint32_t offBmi = 8 + 72, offBits = offBmi + static_cast<uint32_t>(bmi.Size());
    rec.Zeros(16).I32(0).I32(0).I32(0).I32(0).I32(2).I32(2);
    rec.U32(offBmi).U32(static_cast<uint32_t>(bmi.Size())).U32(offBits).U32(8);
    rec.U32(0).U32(0x00CC0020).I32(48).I32(48);
    rec.Raw(bmi.data).Raw(bits);
    EmfBuilder emf;
    emf.Rec(81, rec.data);
    const RasterImage image = PlayedEmf(emf);
    // Each source pixel covers 24 x 24. The two probes in column 5 would swap colours if the rows
    // were played top first.
    EXPECT_EQ(PixelAt(image, 5, 40), kRed);
    EXPECT_EQ(PixelAt(image, 40, 40), kBlue);
    EXPECT_EQ(PixelAt(image, 5, 5), kBlue);
}

TEST(EmfReader, FarOffAndHugeShapesStayCheap) {
    EmfBuilder emf;
    emf.SolidBrush(1, 0x0000FF).Select(1).Pen(2, 0, 1 << 30, 0xFF0000).Select(kNullPen);
    // The ellipse is 4000000000 units wide, more than a signed 32-bit integer holds, so the size
    // must be computed in a wider type.
    emf.Rec(42, {-2000000000, -2000000000, 2000000000, 2000000000}); // ellipse
    emf.Select(2);
    // The line is drawn last, and its pen is wide enough to turn both corners from red to blue.
    emf.Rec(4, {0, 0, 0, 0, 2, -2000000000, 7, 2000000000, 9}); // polyline, huge pen
    const RasterImage image = PlayedEmf(emf);
    EXPECT_EQ(PixelAt(image, 0, 0), kBlue);
    EXPECT_EQ(PixelAt(image, 47, 47), kBlue);
}

TEST(EmfReader, MalformedFilesAreRefused) {
    // Swaps the 20-byte end record for the given words, which are the type, the size in bytes and
    // the parameters. Nothing checks them here, so the size can be a lie.
    auto withRecord = [](std::initializer_list<uint32_t> words) {
        Bytes file = EmfBuilder().Build(48);
        file.erase(file.end() - 20, file.end()); // drop the end record
        ByteWriter w;
        for (uint32_t v : words)
            w.U32(v);
        file.insert(file.end(), w.data.begin(), w.data.end());
        return file;
    };
    Bytes badSignature = EmfBuilder().Build(48);
    badSignature[40] = 'X';
    Bytes longHeader = EmfBuilder().Build(48);
    // The header size becomes 0xFFF0, still a multiple of 4, so length is the only thing wrong
    // with it.
    longHeader[4] = 0xF0, longHeader[5] = 0xFF;
    Bytes noFrame = EmfBuilder().Build(48);
    for (int i = 8; i < 40; ++i)
        noFrame[i] = 0;
    // Bounds are inclusive, so all zeros would still mean one pixel; a right edge of -1 makes them
    // empty.
    noFrame[16] = 0xFF, noFrame[17] = 0xFF, noFrame[18] = 0xFF, noFrame[19] = 0xFF; // right -1
    Bytes tooLarge = EmfBuilder().Build(48);
    // The frame's right edge becomes 0x10000000 hundredths of a millimetre, about 10 million
    // pixels at 96 dpi.
    tooLarge[32] = 0, tooLarge[33] = 0, tooLarge[34] = 0, tooLarge[35] = 0x10; // frame right
    // Where a count is at fault, the record size matches its words, so the count check itself must
    // refuse it. The 0x40000000 polygons times 4 bytes wrap to 0 in 32 bits, which would slip past
    // a size check done in that width.
    const struct {
        const char* name;
        Bytes bytes;
        FormatResult expect;
    } cases[] = {
        {"empty", {}, FormatResult::malformed},
        {"header cut", Bytes(badSignature.begin(), badSignature.begin() + 60),
         FormatResult::malformed},
        {"signature", badSignature, FormatResult::malformed},
        {"header longer than the file", longHeader, FormatResult::malformed},
        {"no frame and no bounds", noFrame, FormatResult::malformed},
        {"too large", tooLarge, FormatResult::tooLarge},
        {"record size below its head", withRecord({43, 4}), FormatResult::malformed},
        {"record size not in words", withRecord({43, 10, 0}), FormatResult::malformed},
        {"record past the end", withRecord({43, 200, 0, 0}), FormatResult::malformed},
        {"rectangle short of its corners", withRecord({43, 16, 0, 0}), FormatResult::malformed},
        {"polygon count past the record", withRecord({3, 36, 0, 0, 0, 0, 1000, 1, 1}),
         FormatResult::malformed},
        {"poly-polygon counts that do not add up",
         withRecord({8, 52, 0, 0, 0, 0, 1, 3, 2, 1, 1, 2, 2}), FormatResult::malformed},
        {"poly-polygon with more polygons than room",
         withRecord({8, 36, 0, 0, 0, 0, 0x40000000, 0, 0}), FormatResult::malformed},
        {"bitmap offsets past the record",
         withRecord({81, 80, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 76, 40, 76, 8, 0, 0xCC0020, 4, 4}),
         FormatResult::malformed},
    };
    for (const auto& c : cases) {
        RasterImage image;
        EXPECT_EQ(DecodeEmf(c.bytes.data(), c.bytes.size(), image), c.expect) << c.name;
        // A refused file must leave no partly drawn picture behind.
        EXPECT_TRUE(image.IsEmpty() && image.pixels.empty()) << c.name;
    }
}
