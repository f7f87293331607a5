/*
 * Plays small Windows metafiles and probes single pixels of the resulting picture. WmfBuilder
 * collects records, Build wraps them in headers, with or without a placement box, and DecodeWmf
 * renders them onto a transparent image. Objects are created into numbered slots and take effect
 * only once selected, so the order of create, select and draw records matters in each test.
 * Damaged structure must fail the whole file, while an unusable bitmap only loses its own record.
 */
#include "qel/imageio/formats/WmfReader.h"
#include "MetafileBytes.h"

#include <gtest/gtest.h>

using namespace QelFormats;
using namespace FormatTest;

namespace {

RasterImage PlayedWmf(const Bytes& file) {
    RasterImage image;
    // Fatal gtest assertions need a function returning void, so a failure here is recorded and the
    // caller goes on with whatever image came back.
    EXPECT_EQ(DecodeWmf(file.data(), file.size(), image), FormatResult::ok);
    return image;
}

// A 20 x 20 picture (placeable box 0..20 at 96 units per inch).
RasterImage Play20(const WmfBuilder& wmf) {
    // Twenty units at 96 units per inch come out as 20 pixels, so coordinates in the records can
    // be read directly as pixel positions.
    return PlayedWmf(wmf.Build(true, 0, 0, 20, 20, 96));
}

} // namespace

TEST(WmfReader, RectangleWithBrushAndPen) {
    WmfBuilder wmf;
    // Colours are written with red in the low byte, so 0x0000FF is red and 0xFF0000 is blue. The
    // brush gets slot 0 and the pen slot 1, which are the numbers passed to Select.
    wmf.SolidBrush(0x0000FF).Select(0).Pen(0, 2, 0xFF0000).Select(1).Rectangle(4, 4, 16, 16);
    const RasterImage image = Play20(wmf);
    ASSERT_EQ(image.width, 20);
    ASSERT_EQ(image.height, 20);
    EXPECT_TRUE(image.hasAlpha);
    EXPECT_EQ(PixelAt(image, 10, 10), kRed);
    // A pen two units wide centred on x = 4 covers 3 to 5, so this pixel lies wholly within it.
    EXPECT_EQ(PixelAt(image, 4, 10), kBlue) << "the pen runs along the edge";
    EXPECT_EQ(PixelAt(image, 1, 1), kClear) << "outside the drawing stays transparent";
}

TEST(WmfReader, NullPenAndBrushDrawNothing) {
    WmfBuilder wmf;
    // Pen style 5 is the null pen. Both objects have to be selected, since otherwise the default
    // pen and brush would draw.
    wmf.NullBrush().Select(0).Pen(5, 1, 0).Select(1).Rectangle(0, 0, 20, 20);
    const RasterImage image = Play20(wmf);
    EXPECT_EQ(PixelAt(image, 10, 10), kClear);
    EXPECT_EQ(PixelAt(image, 0, 10), kClear);
}

TEST(WmfReader, EllipseAndRoundRectLeaveTheirCornersOpen) {
    WmfBuilder wmf;
    wmf.SolidBrush(0x00FF00).Select(0).Pen(5, 0, 0).Select(1);
    // Record parameters are stored in reverse order of the drawing call: bottom, right, top, left.
    wmf.Rec(0x0418, {20, 10, 0, 0});        // ellipse in the left half
    // The corner height and width come first, then bottom 20, right 20, top 0 and left 10.
    wmf.Rec(0x061C, {6, 6, 20, 20, 0, 10}); // round rectangle in the right half
    const RasterImage image = Play20(wmf);
    EXPECT_EQ(PixelAt(image, 5, 10), kGreen);
    EXPECT_EQ(PixelAt(image, 0, 0), kClear);
    EXPECT_EQ(PixelAt(image, 15, 10), kGreen);
    // Smoothed edges may leave a little coverage in the corner pixel, so a low alpha is accepted
    // instead of a fully clear pixel.
    EXPECT_LT(PixelAt(image, 10, 0).a, 64) << "the cut corner";
    EXPECT_EQ(PixelAt(image, 15, 0), kGreen) << "a straight edge between the corners";
}

TEST(WmfReader, PolyPolygonHoleFollowsTheFillMode) {
    // An outer and an inner square wound the same way.
    auto draw = [](int fillMode) {
        WmfBuilder wmf;
        wmf.SolidBrush(0x0000FF).Select(0).Pen(5, 0, 0).Select(1);
        wmf.Rec(0x0106, {fillMode});
        // The parameters are the polygon count, the point count of each polygon, then all points
        // as x, y pairs. The squares span 2 to 18 and 6 to 14.
        wmf.Rec(0x0538, {2, 4, 4, 2, 2, 18, 2, 18, 18, 2, 18, 6, 6, 14, 6, 14, 14, 6, 14});
        return Play20(wmf);
    };
    // Mode 1 fills by parity: the centre lies inside two outlines, an even number, so it stays
    // open. Mode 2 adds up the winding, which is 2 there because both squares turn the same way,
    // so it is filled.
    const RasterImage alternate = draw(1);
    EXPECT_EQ(PixelAt(alternate, 10, 10), kClear);
    EXPECT_EQ(PixelAt(alternate, 4, 10), kRed);
    const RasterImage winding = draw(2);
    EXPECT_EQ(PixelAt(winding, 10, 10), kRed);
}

TEST(WmfReader, WindowOriginAndExtentMapOntoThePicture) {
    WmfBuilder wmf;
    wmf.Rec(0x0103, {8});        // anisotropic
    wmf.Rec(0x020B, {100, 100}); // window origin (y, x)
    wmf.Rec(0x020C, {200, 200}); // window extent
    wmf.SolidBrush(0x0000FF).Select(0).Pen(5, 0, 0).Select(1);
    // Of the 200 logical units across the window, the rectangle covers the first 100, so it fills
    // pixels 0 to 10 of 20 in each direction.
    wmf.Rectangle(100, 100, 200, 200);
    const RasterImage image = Play20(wmf);
    EXPECT_EQ(PixelAt(image, 2, 2), kRed);
    EXPECT_EQ(PixelAt(image, 9, 9), kRed);
    EXPECT_EQ(PixelAt(image, 11, 11), kClear);
}

TEST(WmfReader, StretchDibFillsItsDestination) {
    WmfBuilder wmf;
    Bytes params;
    ByteWriter p;
    // rop SRCCOPY, usage RGB colours, source 2 x 1 at 0,0, destination 0,0 20 x 20.
    p.U32(0x00CC0020).U16(0).I16(1).I16(2).I16(0).I16(0).I16(20).I16(20).I16(0).I16(0);
    p.Raw(Dib24(2, 1, {0x0000FF, 0xFF0000}));
    wmf.RecBytes(0x0F43, p.data);
    const RasterImage image = Play20(wmf);
    // Each source pixel is stretched over ten columns. The probes stay away from the seam at
    // column 10, where scaling might blend the two colours.
    EXPECT_EQ(PixelAt(image, 2, 10), kRed);
    EXPECT_EQ(PixelAt(image, 17, 10), kBlue);
}

TEST(WmfReader, ObjectSlotsAreReusedAndStatesRestored) {
    WmfBuilder wmf;
    wmf.SolidBrush(0x0000FF);   // slot 0
    wmf.Pen(5, 0, 0).Select(1); // slot 1
    wmf.Rec(0x01F0, {0});       // delete slot 0
    wmf.SolidBrush(0x00FF00);   // takes slot 0 again
    wmf.Select(0);
    wmf.Rec(0x001E, {}); // save
    // Slots 0 and 1 are taken, so the blue brush gets slot 2. It is selected after the save, so
    // the restore must bring back the green selection.
    wmf.SolidBrush(0xFF0000).Select(2);
    wmf.Rec(0x0127, {-1}); // restore: green again
    wmf.Rectangle(0, 0, 20, 20);
    const RasterImage image = Play20(wmf);
    EXPECT_EQ(PixelAt(image, 10, 10), kGreen);
}

TEST(WmfReader, WithoutPlacementTheWindowExtentSizesThePicture) {
    WmfBuilder wmf;
    // Both records store y before x, so the extent is 40 high and 30 wide.
    wmf.Rec(0x020B, {0, 0}).Rec(0x020C, {40, 30});
    wmf.SolidBrush(0x0000FF).Select(0).Rectangle(0, 0, 15, 40);
    const RasterImage image = PlayedWmf(wmf.Build(false, 0, 0, 0, 0, 0));
    ASSERT_EQ(image.width, 30);
    ASSERT_EQ(image.height, 40);
    EXPECT_EQ(PixelAt(image, 7, 20), kRed);
    EXPECT_EQ(PixelAt(image, 22, 20), kClear);
}

TEST(WmfReader, MalformedFilesAreRefused) {
    auto withRecord = [](std::initializer_list<int> raw) {
        WmfBuilder wmf;
        ByteWriter r;
        r.Raw(raw);
        // A valid file is built first and its 6-byte end record is replaced by the raw bytes. The
        // headers stay as built, so the spliced record is the only change.
        Bytes file = wmf.Build(true, 0, 0, 20, 20, 96);
        file.resize(file.size() - 6); // drop the end record
        file.insert(file.end(), r.data.begin(), r.data.end());
        return file;
    };
    Bytes badType = WmfBuilder().Build(true, 0, 0, 20, 20, 96);
    // The placement header takes 22 bytes, so this changes the type word at the start of the
    // standard header.
    badType[22] = 7;
    // A record begins with a 32-bit size counted in 16-bit words, then a function word, so a size
    // below 3 cannot even cover the head. The polygon claims 9 points, or 18 words, with one word
    // left after its count; a count of 0xFFFF reads as -1. The box of 64,000 units at one per inch
    // would be over six million pixels wide.
    const struct {
        const char* name;
        Bytes bytes;
        FormatResult expect;
    } cases[] = {
        {"empty", {}, FormatResult::malformed},
        {"header only half there", Bytes(badType.begin(), badType.begin() + 30),
         FormatResult::malformed},
        {"header type", badType, FormatResult::malformed},
        {"no units per inch", WmfBuilder().Build(true, 0, 0, 20, 20, 0), FormatResult::malformed},
        {"empty box", WmfBuilder().Build(true, 5, 0, 5, 20, 96), FormatResult::malformed},
        {"too large", WmfBuilder().Build(true, -32000, 0, 32000, 10, 1), FormatResult::tooLarge},
        {"record below its head", withRecord({2, 0, 0, 0, 0x1E, 0}), FormatResult::malformed},
        {"record past the end", withRecord({40, 0, 0, 0, 0x1B, 0x04, 1, 0}),
         FormatResult::malformed},
        {"half a record head", withRecord({9, 0}), FormatResult::malformed},
        {"polygon longer than its record", withRecord({5, 0, 0, 0, 0x24, 0x03, 9, 0, 1, 0}),
         FormatResult::malformed},
        {"negative point count", withRecord({4, 0, 0, 0, 0x25, 0x03, 0xFF, 0xFF}),
         FormatResult::malformed},
        {"poly-polygon counts past the record", withRecord({5, 0, 0, 0, 0x38, 0x05, 3, 0, 1, 0}),
         FormatResult::malformed},
        {"rectangle short of its corners", withRecord({5, 0, 0, 0, 0x1B, 0x04, 1, 0, 2, 0}),
         FormatResult::malformed},
        {"no size without placement", WmfBuilder().Build(false, 0, 0, 0, 0, 0),
         FormatResult::unsupported},
    };
    for (const auto& c : cases) {
        RasterImage image;
        EXPECT_EQ(DecodeWmf(c.bytes.data(), c.bytes.size(), image), c.expect) << c.name;
        EXPECT_TRUE(image.IsEmpty() && image.pixels.empty()) << c.name;
    }
}

TEST(WmfReader, BadBitmapsAreSkippedNotFatal) {
    // A DIB whose rows run past its record and one with more colours than its depth allows.
    for (int variant = 0; variant < 2; ++variant) {
        WmfBuilder wmf;
        // The green rectangle is drawn first, so finding it untouched at the centre shows that the
        // bitmap record was passed over and playback still succeeded.
        wmf.SolidBrush(0x00FF00).Select(0).Rectangle(0, 0, 20, 20);
        ByteWriter p;
        p.U32(0x00CC0020).U16(0).I16(1).I16(2).I16(0).I16(0).I16(20).I16(20).I16(0).I16(0);
        Bytes dib = Dib24(2, 1, {0x0000FF, 0xFF0000});
        if (variant == 0) {
            // A row of two 24-bit pixels needs 6 bytes and is padded to 8, so removing 4 cuts into
            // the pixels themselves.
            dib.resize(dib.size() - 4);
        } else {
            // Offset 14 of the bitmap header is the bit count and offset 32 the number of colours
            // used.
            dib[14] = 8;  // 8 bits
            dib[32] = 99; // colours used, but 99 * 4 bytes are not there
        }
        p.Raw(dib);
        wmf.RecBytes(0x0F43, p.data);
        const RasterImage image = Play20(wmf);
        EXPECT_EQ(PixelAt(image, 10, 10), kGreen) << variant;
    }
}
