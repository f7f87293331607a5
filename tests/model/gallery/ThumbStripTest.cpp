// Thumbnail strips: each cell holds the render of its item, a failed build keeps the old strip,
// symbols without a font leave their cells black.
#include "../../platform/PrivateFontScope.h"
#include "../../platform/TestFontBuilder.h"

#include "dib/Compositing.h"
#include "model/app/VantoraApp.h"
#include "model/gallery/PickerItems.h"
#include "model/gallery/ThumbStrip.h"
#include "model/text/SymbolFonts.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kButtonFace = RGB(240, 240, 240);

// Whether the strip's cell shows the picture (32 bits, drawn at the cell's corner and clipped
// to the cell).
::testing::AssertionResult CellShows(const ThumbStrip& strip, int cell,
                                     const BITMAPINFOHEADER* picture) {
    // Callers pass a temporary render's pointer, which lives until the whole expression ends. A
    // render that failed arrives as null and fails the check here.
    if (!picture)
        return ::testing::AssertionFailure() << "no picture";
    const POINT origin = strip.CellOrigin(cell);
    // Only the overlap of cell and picture is compared, so a picture smaller than its cell says
    // nothing about the rest of the cell.
    const int w = std::min<int>(strip.m_nCellWidth, picture->biWidth);
    const int h = std::min<int>(strip.m_nCellHeight, picture->biHeight);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The strip has 3 bytes a pixel and the picture 4, hence the two steps. The picture's
            // fourth byte has no partner in the strip and is left out.
            const BYTE* s = GetDibRow(strip.m_pImage.get(), origin.y + y) + (origin.x + x) * 3;
            const BYTE* p = GetDibRow(picture, y) + x * 4;
            if (s[0] != p[0] || s[1] != p[1] || s[2] != p[2])
                return ::testing::AssertionFailure()
                       << "cell " << cell << " differs at " << x << ", " << y;
        }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(ThumbStrip, ShapeCellsAreTheRendersOfTheirKinds) {
    CVantoraApp app;
    ThumbStrip strip;
    ASSERT_TRUE(strip.BuildShapeStrip(32, 20, 18, kButtonFace));
    EXPECT_EQ(strip.m_pImage->biBitCount, 24);
    EXPECT_EQ(strip.m_pImage->biWidth, 18 * 32);
    EXPECT_EQ(strip.m_pImage->biHeight, 20);
    EXPECT_EQ(strip.m_nColumns, 18);
    EXPECT_EQ(strip.m_nRows, 1);
    for (int k : {0, 2, 10, 17})
        EXPECT_TRUE(CellShows(
            strip, k, RenderPickerItemImage(EPickerKind::Shapes, k, 32, 20, kButtonFace).get()));
}

TEST(ThumbStrip, CurveCellsAreTheRendersOfTheLineAndCurves) {
    CVantoraApp app;
    ThumbStrip strip;
    ASSERT_TRUE(strip.BuildCurveStrip(24, 18, 3, kButtonFace));
    // Cell i belongs to item 900 + i. The render is asked for with a size of 0 x 0, not the
    // cell's, so the clipping in CellShows matters here.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(CellShows(
            strip, i,
            RenderPickerItemImage(EPickerKind::Curves, 900 + i, 0, 0, kButtonFace).get()));
    // Around the line the strip keeps its background.
    const BYTE* corner = GetDibRow(strip.m_pImage.get(), 17) + 23 * 3;
    // The pixel is the last one of cell 0, column 23 of row 17 in a 24 x 18 cell. DIB bytes run
    // blue, green, red, so they are swapped for RGB.
    EXPECT_EQ(RGB(corner[2], corner[1], corner[0]), kButtonFace);
}

TEST(ThumbStrip, FailedBuildKeepsTheOldStrip) {
    CVantoraApp app;
    ThumbStrip strip;
    ASSERT_TRUE(strip.BuildShapeStrip(24, 18, 18, kButtonFace));
    const BITMAPINFOHEADER* image = strip.m_pImage.get();
    // Three kinds of refusal follow: a count of 0, a strip of 2,000,000 x 2,000,000 pixels (about
    // 12 terabytes at 3 bytes each), and a cell width whose row of bytes passes the range of 32
    // bits.
    EXPECT_FALSE(strip.BuildShapeStrip(24, 18, 0, kButtonFace));
    EXPECT_FALSE(strip.BuildSymbolStrip(1023, 20, 20, 100000, 100000, 223, kButtonFace))
        << "too large to allocate";
    EXPECT_FALSE(strip.BuildCurveStrip(1 << 30, 18, 3, kButtonFace));
    // The same pointer, not just equal pixels, shows that the failed builds never replaced the
    // image.
    EXPECT_EQ(strip.m_pImage.get(), image);
    EXPECT_EQ(strip.m_nCellWidth, 24);
    EXPECT_EQ(strip.m_nCount, 18);
    strip.Free();
    EXPECT_FALSE(strip.HasImage());
    EXPECT_EQ(strip.m_nCellWidth, 0);
}

TEST(ThumbStrip, SymbolCellsFollowTheFontAndStayBlackWithoutIt) {
    CVantoraApp app;
    AppSymbolFonts() = SymbolFontSlots();
    ThumbStrip empty;
    // Rows come before columns here: 1 row of 223 cells, so each pixel row has 223 * 20 * 3 =
    // 13380 bytes. The build succeeds even with no symbol font.
    ASSERT_TRUE(empty.BuildSymbolStrip(1023, 20, 20, 1, 223, 223, kButtonFace));
    const BITMAPINFOHEADER* image = empty.m_pImage.get();
    bool allBlack = true;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 223 * 20 * 3; ++x)
            allBlack = allBlack && GetDibRow(image, y)[x] == 0;
    EXPECT_TRUE(allBlack);

    CPrivateFontScope web{testfont::SymbolFont("Webdings")};
    CPrivateFontScope wing{testfont::SymbolFont("Wingdings")};
    // The test fonts must be in scope before the symbol fonts are created. The callback answers
    // yes to every name it is asked about.
    AppSymbolFonts() = CreateSymbolFonts([](const char*) { return true; });
    ThumbStrip page2;
    // Cell c is item 2080 + c, because codes start at 33: cell 32 is code 0x41 and item 2112,
    // which is 2047 + 65.
    ASSERT_TRUE(page2.BuildSymbolStrip(2047, 24, 18, 14, 16, 223, kButtonFace));
    EXPECT_EQ(page2.m_nColumns, 16);
    EXPECT_EQ(page2.m_nRows, 14);
    // With 16 columns, cell 17 is column 1 of row 1, so its corner is one cell width across and
    // one cell height down.
    EXPECT_EQ(page2.CellOrigin(17).x, 24);
    EXPECT_EQ(page2.CellOrigin(17).y, 18);
    // The test font draws code 0x41 (cell 0x41 - 33) and 0x42.
    for (int cell : {0x41 - 33, 0x42 - 33})
        EXPECT_TRUE(CellShows(
            page2, cell,
            RenderPickerItemImage(EPickerKind::Symbols, 2080 + cell, 24, 18, kButtonFace).get()));
    // The slots are emptied before the two private font scopes end with the test.
    AppSymbolFonts() = SymbolFontSlots();
}
