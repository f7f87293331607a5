/*
 * Checks two steps of trimming a frame: finding how much of a 1-bit mask is transparent at its
 * edges, and cutting a rectangle out of a colour image together with its mask. Images are mostly
 * drawn as text, passed through the function and read back as text. The two steps describe a
 * rectangle differently: the boundary is given as four margins, while the crop takes a RECT whose
 * right and bottom lie just outside.
 */
#include "qel/framekit/CropFrame.h"
#include "qel/framekit/FrameTestImages.h"
#include "qel/framekit/OpaqueBoundary.h"

#include <gtest/gtest.h>

namespace {

struct BoundaryCase {
    const char* name;
    std::vector<std::string> mask;
    // Margins, not coordinates: the transparent columns or rows on each side. In "one pixel",
    // column 3 of 13 leaves 3 on the left and 13 - 1 - 3 = 9 on the right. With nothing opaque,
    // left and top take the full width and height, right and bottom are 0, and the call still
    // succeeds.
    int left, top, right, bottom;
};

TEST(OpaqueBoundary, FindsTheOpaqueRectangle) {
    // Widths that are not a multiple of 8 leave zero padding bits, which must not count as
    // opaque pixels.
    const BoundaryCase cases[] = {
        {"all opaque", {"#####", "#####"}, 0, 0, 0, 0},
        {"one pixel",
         {".............", "...#.........", ".............", "............."},
         3,
         1,
         9,
         2},
        {"last column", {"............#", "............."}, 12, 0, 0, 1},
        {"across bytes",
         {"....................", ".........########...", "...................."},
         9,
         1,
         3,
         1},
        {"two corners", {"#.........", "..........", ".........#"}, 0, 0, 0, 0},
        {"nothing opaque", {".............", "............."}, 13, 2, 0, 0},
    };
    for (const BoundaryCase& c : cases) {
        DibPtr mask = MaskFromRows(c.mask);
        // Zero is a valid margin, so -1 is used to show up an output that was not written.
        int left = -1, top = -1, right = -1, bottom = -1;
        ASSERT_TRUE(CaclOpaqueBoundary(mask.get(), left, top, right, bottom)) << c.name;
        EXPECT_EQ(left, c.left) << c.name;
        EXPECT_EQ(top, c.top) << c.name;
        EXPECT_EQ(right, c.right) << c.name;
        EXPECT_EQ(bottom, c.bottom) << c.name;
    }
}

TEST(OpaqueBoundary, RefusesAnythingButAMask) {
    DibPtr colour(CreateDibImage(4, 4, 8, 0));
    int l, t, r, b;
    EXPECT_FALSE(CaclOpaqueBoundary(colour.get(), l, t, r, b));
    EXPECT_FALSE(CaclOpaqueBoundary(nullptr, l, t, r, b));
}

// Columns 1 to 3 of rows 1 and 2 are kept, giving "876" and "1.3". At 4 bits, column 1 is the low
// half of a byte, so the pixels must be shifted and not copied bytewise.
TEST(CropFrame, CutsColourAndMaskAtAnyDepth) {
    const std::vector<std::string> rows = {"0123456789", "9876543210", "01.3.5.789", "aaaaaaaaaa"};
    const std::vector<std::string> expected = {"876", "1.3"};
    for (int bits : {4, 8}) {
        TestFrame f = FrameFromRows(rows, bits);
        DibPtr colour, mask;
        ASSERT_TRUE(CropFrame(f.colour.get(), f.mask.get(), RECT{1, 1, 4, 3}, colour, mask));
        EXPECT_EQ(RowsOf(colour.get(), mask.get()), expected) << bits;
        EXPECT_EQ(colour->biBitCount, bits);
        // The palette goes with the pixels.
        EXPECT_EQ(0, std::memcmp(reinterpret_cast<BYTE*>(colour.get()) + 40,
                                 reinterpret_cast<BYTE*>(f.colour.get()) + 40, 16 * 4));
    }
    // 1 bit at an odd offset.
    TestFrame f = FrameFromRows({"0101100111", "1111000011"}, 1);
    DibPtr colour, mask;
    // Columns 3 to 9 start inside a byte and cross into the next one. Without a source mask there
    // is no mask in the result.
    ASSERT_TRUE(CropFrame(f.colour.get(), nullptr, RECT{3, 0, 10, 2}, colour, mask));
    EXPECT_EQ(RowsOf(colour.get(), nullptr), (std::vector<std::string>{"1100111", "1000011"}));
    EXPECT_EQ(mask, nullptr);
}

TEST(CropFrame, CutsTrueColourAndClipsTheRegion) {
    DibPtr image(CreateDibImage(5, 3, 24, 0));
    // The largest value is 20 + 4 + 200 = 224, so no byte wraps around.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            for (int c = 0; c < 3; ++c)
                GetDibRow(image.get(), y)[3 * x + c] = BYTE(10 * y + x + 100 * c);
    DibPtr colour, mask;
    // Clipped to the 5 by 3 image, the region leaves columns 3 and 4 and rows 0 and 1.
    ASSERT_TRUE(CropFrame(image.get(), nullptr, RECT{3, -4, 9, 2}, colour, mask));
    ASSERT_EQ(colour->biWidth, 2);
    ASSERT_EQ(colour->biHeight, 2);
    // Pixel (1, 1) of the cut is pixel (4, 1) of the source, and + 2 picks its third byte.
    EXPECT_EQ(GetDibRow(colour.get(), 1)[3 * 1 + 2], BYTE(10 + 4 + 200));
}

// The three failures are a region wholly right of the image, a region of zero width, and a mask of
// another size than the image. None of them may leave an image in the outputs.
TEST(CropFrame, FailsWithoutAnything) {
    TestFrame f = FrameFromRows({"012", "3.5"});
    DibPtr wrongMask = MaskFromRows({"##", "##"});
    DibPtr colour, mask;
    EXPECT_FALSE(CropFrame(f.colour.get(), f.mask.get(), RECT{3, 0, 5, 2}, colour, mask));
    EXPECT_FALSE(CropFrame(f.colour.get(), f.mask.get(), RECT{1, 1, 1, 2}, colour, mask));
    EXPECT_FALSE(CropFrame(f.colour.get(), wrongMask.get(), RECT{0, 0, 2, 2}, colour, mask));
    EXPECT_EQ(colour, nullptr);
    EXPECT_EQ(mask, nullptr);
}

} // namespace
