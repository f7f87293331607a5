// The font engine on a font built by the test: glyph paths on the pen or at the origin, their
// advances, pair kerning, and the device context's font restored afterwards.
#include "platform/PrivateFontScope.h"
#include "platform/TestFontBuilder.h"

#include "qel/vector/QelVectorRender.h"

#include <agg_bounding_rect.h>
#include <gtest/gtest.h>

using namespace QelVecLib;

namespace {

LOGFONT TestLogFont(LONG height = -100) { // 0.1 pixel per font unit
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = SYMBOL_CHARSET;
    SetFaceName(lf, "Vantora Engine Test");
    return lf;
}

struct SBox {
    double x1, y1, x2, y2;
};
// Takes the vertices as stored, so control points of curves would count too. Path id 0 starts at
// the beginning of the storage.
SBox Bounds(CQelPathStorage& path) {
    SBox b{0, 0, 0, 0};
    agg::bounding_rect_single(path, 0, &b.x1, &b.y1, &b.x2, &b.y2);
    return b;
}

class FontEngine : public ::testing::Test {
protected:
    // Declared before the device context, so the font is installed when the context is made and is
    // removed only after the context is gone.
    CPrivateFontScope m_font{testfont::SymbolFont("Vantora Engine Test")};
    DCPtr m_dc = CreateFontDC();
};

} // namespace

TEST_F(FontEngine, GlyphOnThePenOrAtTheOrigin) {
    CQelFontEngineBase engine(m_dc.get(), TestLogFont());
    struct SCase {
        const char* what;
        CQelTransMatrix matrix;
        BOOL atOrigin;
        SBox box;
    };
    // The glyph spans 10 to 60 across and 50 pixels up from the baseline. The matrix in the second
    // case adds 100 and 200, giving 110 to 160 and 150 to 200. At the origin the same 50 x 50 box
    // starts at (0, 0), and scaling by 2 and 3 makes it 100 x 150.
    const SCase cases[] = {
        {"on the baseline, y down", CQelTransMatrix(), FALSE, {10, -50, 60, 0}},
        {"moved by the matrix", CQelTransMatrix(1, 0, 0, 1, 100, 200), FALSE, {110, 150, 160, 200}},
        {"at the origin", CQelTransMatrix(), TRUE, {0, 0, 50, 50}},
        {"at the origin, then scaled", CQelTransMatrix(2, 0, 0, 3, 0, 0), TRUE, {0, 0, 100, 150}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CQelPathStorage path;
        GLYPHMETRICS gm{};
        ASSERT_TRUE(engine.Glyph2Path(0xF041, c.matrix, path, &gm, c.atOrigin));
        const SBox b = Bounds(path);
        EXPECT_DOUBLE_EQ(b.x1, c.box.x1);
        EXPECT_DOUBLE_EQ(b.y1, c.box.y1);
        EXPECT_DOUBLE_EQ(b.x2, c.box.x2);
        EXPECT_DOUBLE_EQ(b.y2, c.box.y2);
        // The advance is the same in every case: neither the matrix nor the move to the origin
        // changes the metrics.
        EXPECT_EQ(gm.gmCellIncX, 70);
    }
}

TEST_F(FontEngine, ContoursAreClosedAndCurvesKept) {
    CQelFontEngineBase engine(m_dc.get(), TestLogFont());
    CQelPathStorage path;
    // Both glyphs go into one path. The ring adds two contours and the lens one, hence three moves
    // and three closes below.
    ASSERT_TRUE(engine.Glyph2Path(0xF042, CQelTransMatrix(), path, FALSE)); // ring
    ASSERT_TRUE(engine.Glyph2Path(0xF043, CQelTransMatrix(), path, FALSE)); // lens
    int moves = 0, closes = 0, curves = 0;
    for (unsigned i = 0; i < path.total_vertices(); ++i) {
        double x, y;
        const unsigned cmd = path.vertex(i, &x, &y);
        moves += agg::is_move_to(cmd);
        closes += agg::is_end_poly(cmd) && agg::is_closed(cmd);
        curves += agg::is_curve3(cmd);
    }
    EXPECT_EQ(moves, 3);
    EXPECT_EQ(closes, 3);
    EXPECT_EQ(curves, 2); // control and end of the lens's one conic
    // Appending keeps what the path held.
    const unsigned before = path.total_vertices();
    engine.Glyph2Path(0xF041, CQelTransMatrix(), path, FALSE);
    EXPECT_GT(path.total_vertices(), before);
}

TEST_F(FontEngine, SymbolCodesAndKerning) {
    CQelFontEngineBase engine(m_dc.get(), TestLogFont());
    CQelPathStorage a, b;
    engine.Glyph2Path(0x41, CQelTransMatrix(), a, FALSE);
    engine.Glyph2Path(0xF041, CQelTransMatrix(), b, FALSE);
    EXPECT_EQ(a.total_vertices(), b.total_vertices());

    // The pen starts at the first glyph's advance of 70. The pair moves it back by 10 and leaves y
    // alone; the reversed pair has no kerning, so AddKerning returns false and x stays at 60.
    double x = 70, y = 5;
    EXPECT_TRUE(engine.AddKerning(0xF041, 0xF042, &x, &y));
    EXPECT_EQ(x, 60);
    EXPECT_EQ(y, 5);
    EXPECT_FALSE(engine.AddKerning(0xF042, 0xF041, &x, &y));
    EXPECT_EQ(x, 60);
}

// The engine selects its own font when constructed and puts the previous one back when destroyed,
// so the inner block sets how long the 300-pixel font is in the context.
TEST_F(FontEngine, RestoresTheDeviceContextsFont) {
    LOGFONT other = TestLogFont(-20);
    FontPtr small = CreateFontIndirect(other);
    SelectObject(m_dc.get(), small.get());
    {
        CQelFontEngineBase engine(m_dc.get(), TestLogFont(-300));
        TEXTMETRIC tm{};
        GetTextMetricsW(m_dc.get(), &tm);
        EXPECT_EQ(tm.tmHeight, 300);
    }
    TEXTMETRIC tm{};
    GetTextMetricsW(m_dc.get(), &tm);
    EXPECT_EQ(tm.tmHeight, 20);
    // SelectObject returns the font selected until now, which shows that the very same object is
    // back and not merely one of equal height.
    EXPECT_EQ(SelectObject(m_dc.get(), nullptr), small.get());
}

// Without a device context the engine can still be constructed; each call then reports failure and
// the path stays empty.
TEST(FontEngineWithoutDC, ReportsFailure) {
    CQelFontEngineBase engine(nullptr, TestLogFont());
    CQelPathStorage path;
    EXPECT_FALSE(engine.Glyph2Path('A', CQelTransMatrix(), path, FALSE));
    double x = 0, y = 0;
    EXPECT_FALSE(engine.AddKerning('A', 'V', &x, &y));
    EXPECT_EQ(path.total_vertices(), 0u);
}
