// Text outlines: line measure with alignment, spacing and offsets, the rebuilt outline and its
// box, handles, the record, and the default text.
#include "platform/PrivateFontScope.h"
#include "platform/TestFontBuilder.h"

#include "model/outline/OutlineGeometry.h"
#include "model/text/TextContent.h"
#include "platform/BinaryIO.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The test font at 75 points: 100 pixels per em, ascent 80, descent 20; A is 70 pixels wide
// (glyph 10..60, 50 high), B 50 (glyph 0..40, 40 high), C 60.
constexpr const char* kFace = "Vantora Layout Test";

CTextRun LayoutRun(std::u16string_view text, int32_t lineBreak, int32_t offset = 0,
                   int32_t spacing = 0) {
    CTextRun run;
    run.m_strFaceName = kFace;
    run.m_nSize = 1500;
    run.SetText(text);
    run.m_bLineBreak = lineBreak;
    run.m_nOffset = offset;
    run.m_nSpacing = spacing;
    return run;
}

class TextContent : public ::testing::Test {
protected:
    CPrivateFontScope m_font{testfont::UnicodeFont(kFace)};

    static std::unique_ptr<CTextContent> Make(std::initializer_list<CTextRun> runs,
                                              int32_t alignment = TA_LEFT, int32_t spacing = 0) {
        auto text = std::make_unique<CTextContent>();
        text->m_Runs.RemoveAll();
        for (const CTextRun& r : runs)
            text->m_Runs.Add(r);
        text->m_nAlignment = alignment;
        text->m_nLineSpacing = spacing;
        text->RebuildOutline();
        return text;
    }
    static std::vector<STextLine> Lines(const CTextContent& text, SIZE* size = nullptr) {
        DCPtr dc = GetScreenDC();
        std::vector<STextLine> lines;
        const SIZE s = text.MeasureLines(dc.get(), lines);
        if (size)
            *size = s;
        return lines;
    }
    // Smallest x of the outline's vertices whose y lies in [y0, y1].
    static double MinXBetween(const CTextContent& text, double y0, double y1) {
        double best = 1e9;
        const auto& path = text.GetOutline();
        for (unsigned i = 0; i < path.total_vertices(); ++i) {
            double x, y;
            if (agg::is_vertex(path.vertex(i, &x, &y)) && y >= y0 && y <= y1)
                best = std::min(best, x);
        }
        return best;
    }
};

} // namespace

TEST_F(TextContent, LineMeasureAndCentring) {
    // "A" + "B" on one line (two runs), "AA" on the next: 120 and 140 pixels.
    auto text = Make({LayoutRun(u"A", 0), LayoutRun(u"B", 1), LayoutRun(u"AA", 1)}, TA_CENTER);
    SIZE size{};
    const auto lines = Lines(*text, &size);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].width, 120);
    EXPECT_EQ(lines[0].runCount, 2);
    EXPECT_EQ(lines[1].width, 140);
    EXPECT_EQ(lines[1].firstRun, 2);
    EXPECT_EQ(lines[0].ascent, 80);
    EXPECT_EQ(lines[0].descent, 20);
    EXPECT_EQ(lines[0].height, 100);
    EXPECT_EQ(size.cx, 140);
    EXPECT_EQ(size.cy, 200);
    // The outline starts at (0, 0): the second line's first square at x 0, the shorter first
    // line 10 pixels in; the first line's squares stand on y 50, the second line's on 150.
    EXPECT_DOUBLE_EQ(MinXBetween(*text, 0, 50), 10);
    EXPECT_DOUBLE_EQ(MinXBetween(*text, 100, 150), 0);
    EXPECT_DOUBLE_EQ(text->GetExtentWidth(), 120);
    EXPECT_DOUBLE_EQ(text->GetExtentHeight(), 150);

    auto right = Make({LayoutRun(u"A", 0), LayoutRun(u"B", 1), LayoutRun(u"AA", 1)}, TA_RIGHT);
    EXPECT_DOUBLE_EQ(MinXBetween(*right, 0, 50), 20);
    auto other =
        Make({LayoutRun(u"A", 0), LayoutRun(u"B", 1), LayoutRun(u"AA", 1)}, 3); // unknown: left
    EXPECT_DOUBLE_EQ(MinXBetween(*other, 0, 50), 0);
}

TEST_F(TextContent, SpacingInTheMeasure) {
    // Spacing follows every character of a run that continues the line, all but the last of
    // the run that ends it; an empty run adds none.
    auto text =
        Make({LayoutRun(u"AB", 0, 0, 3), LayoutRun(u"C", 1, 0, 5), LayoutRun(u"", 1, 0, 7)});
    const auto lines = Lines(*text);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].width, 70 + 50 + 2 * 3 + 60);
    EXPECT_EQ(lines[1].width, 0);
    EXPECT_EQ(lines[1].height, 100); // an empty line keeps its font's height
}

TEST_F(TextContent, LineSpacingAndOffsets) {
    SIZE size{};
    Lines(*Make({LayoutRun(u"A", 1), LayoutRun(u"B", 1), LayoutRun(u"C", 1)}, TA_LEFT, 5), &size);
    EXPECT_EQ(size.cy, 3 * 100 + 2 * 5);

    // A run 4 points down beside one on the baseline: the line grows by 4 below, and its
    // glyphs sit 4 pixels lower.
    auto text = Make({LayoutRun(u"A", 0), LayoutRun(u"A", 1, 4)});
    const auto lines = Lines(*text);
    EXPECT_EQ(lines[0].ascent, 80);
    EXPECT_EQ(lines[0].descent, 24);
    EXPECT_EQ(lines[0].height, 104);
    EXPECT_DOUBLE_EQ(text->GetExtentHeight(), 54);

    // Alone, the offset lowers the ascent, never below 0.
    EXPECT_EQ(Lines(*Make({LayoutRun(u"A", 1, 4)}))[0].ascent, 76);
    const auto far = Lines(*Make({LayoutRun(u"A", 1, 100)}));
    EXPECT_EQ(far[0].ascent, 0);
    EXPECT_EQ(far[0].descent, 120);
}

TEST_F(TextContent, BoundsHandlesAndScale) {
    auto text = Make({LayoutRun(u"AB", 1)});
    text->m_dOriginX = 100;
    text->m_dOriginY = 20;
    double out[4];
    text->GetBounds(out);
    EXPECT_EQ(out[0], 100);
    EXPECT_EQ(out[1], 20);
    EXPECT_DOUBLE_EQ(out[2], 100 + text->GetExtentWidth());
    EXPECT_DOUBLE_EQ(out[3], 20 + text->GetExtentHeight());
    double outline[4];
    GetPathBounds(text->GetOutline(), outline);
    EXPECT_EQ(outline[0], 0);
    EXPECT_EQ(outline[1], 0);

    EXPECT_FALSE(text->IsEmpty());
    EXPECT_EQ(text->GetHandleCount(), 8);
    double sx = 1, sy = 1, angle = 0, xs[8], ys[8];
    text->GetHandlePoints(&sx, &sy, &angle, xs, ys);
    EXPECT_DOUBLE_EQ(xs[4], out[2]);
    EXPECT_DOUBLE_EQ(ys[4], out[3]);
    // Dragging the bottom-right handle to twice the size doubles the scale, origin kept.
    const double x = 100 + 2 * text->GetExtentWidth(), y = 20 + 2 * text->GetExtentHeight();
    text->SetHandle(4, &sx, &sy, &angle, &x, &y);
    EXPECT_DOUBLE_EQ(sx, 2);
    EXPECT_DOUBLE_EQ(sy, 2);
    EXPECT_DOUBLE_EQ(text->m_dOriginX, 100);
    // Dragging the top-left handle moves the origin.
    const double x0 = 50, y0 = 10;
    text->SetHandle(0, &sx, &sy, &angle, &x0, &y0);
    EXPECT_DOUBLE_EQ(text->m_dOriginX, 50);
    EXPECT_DOUBLE_EQ(text->m_dOriginY, 10);

    QelVecLib::CQelPathStorage path;
    text->AddToPath(path);
    double moved[4];
    GetPathBounds(path, moved);
    EXPECT_DOUBLE_EQ(moved[0], 50);
    EXPECT_DOUBLE_EQ(moved[1], 10);
    POINT delta{-5, 7};
    text->MoveBy(&delta);
    EXPECT_DOUBLE_EQ(text->m_dOriginX, 45);
}

TEST_F(TextContent, EmptyTextsHaveNoOutline) {
    for (auto* text :
         {Make({LayoutRun(u"", 1), LayoutRun(u"", 1)}).release(), Make({}).release()}) {
        std::unique_ptr<CTextContent> owned(text);
        EXPECT_TRUE(text->IsEmpty());
        EXPECT_EQ(text->GetHandleCount(), 0);
        EXPECT_EQ(text->GetExtentWidth(), 0);
        EXPECT_EQ(text->GetExtentHeight(), 0);
    }
    SIZE size{1, 1};
    const auto lines = Lines(*Make({}), &size);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(size.cy, 0);
}

TEST_F(TextContent, RecordRoundTripRebuildsTheOutline) {
    auto text = Make({LayoutRun(u"AB", 0, 2, 1), LayoutRun(u"C", 1), LayoutRun(u"BA", 1, 0, -2)},
                     TA_RIGHT, 7);
    text->m_Runs[1].m_bBold = 1;
    text->m_dOriginX = 12.5;
    text->m_dOriginY = -3.25;
    text->RebuildOutline();
    CMemFile file;
    ASSERT_TRUE(text->Save(file));
    const std::vector<BYTE> bytes = file.Data();
    EXPECT_EQ(DecodeLE<int32_t>(&bytes[0]), 1001);
    EXPECT_EQ(DecodeLE<double>(&bytes[4]), 12.5);
    EXPECT_EQ(DecodeLE<int32_t>(&bytes[20]), 7);        // line spacing before
    EXPECT_EQ(DecodeLE<int32_t>(&bytes[24]), TA_RIGHT); // alignment
    EXPECT_EQ(DecodeLE<uint32_t>(&bytes[28]), 3u);

    CMemFile in(std::vector<BYTE>(bytes.begin() + 4, bytes.end()));
    CTextContent back;
    ASSERT_TRUE(back.Load(in));
    EXPECT_EQ(back.m_nAlignment, TA_RIGHT);
    EXPECT_EQ(back.m_nLineSpacing, 7);
    EXPECT_EQ(back.m_dOriginY, -3.25);
    ASSERT_EQ(back.m_Runs.GetSize(), 3);
    EXPECT_EQ(back.m_Runs[2].GetTextView(), u"BA");
    EXPECT_EQ(back.m_Runs[1].m_bBold, 1);
    EXPECT_EQ(back.m_Runs[0].m_nOffset, 2);
    EXPECT_EQ(back.GetExtentWidth(), text->GetExtentWidth());
    EXPECT_EQ(back.GetOutline().total_vertices(), text->GetOutline().total_vertices());
    CMemFile again;
    back.Save(again);
    EXPECT_EQ(again.Data(), bytes);

    std::unique_ptr<CPathGear> clone(text->Clone());
    CMemFile cloned;
    clone->Save(cloned);
    EXPECT_EQ(cloned.Data(), bytes);
}

TEST_F(TextContent, ShortOrLyingRecordsFail) {
    auto text = Make({LayoutRun(u"AB", 1), LayoutRun(u"C", 1)});
    CMemFile file;
    text->Save(file);
    const std::vector<BYTE> body(file.Data().begin() + 4, file.Data().end());
    for (size_t cut :
         {size_t(0), size_t(8), size_t(17), size_t(20), size_t(25), size_t(40), body.size() - 1}) {
        SCOPED_TRACE(cut);
        CMemFile in(std::vector<BYTE>(body.begin(), body.begin() + cut));
        CTextContent target;
        EXPECT_FALSE(target.Load(in));
        ASSERT_EQ(target.m_Runs.GetSize(), 1);
        EXPECT_EQ(target.m_Runs[0].GetTextView(), u"Text");
    }
    std::vector<BYTE> lying = body;
    EncodeLE<uint32_t>(0xFFFFFFFF, &lying[24]);
    CMemFile in(lying);
    CTextContent target;
    EXPECT_FALSE(target.Load(in));
    std::vector<BYTE> nan = body;
    EncodeLE<double>(std::numeric_limits<double>::quiet_NaN(), &nan[0]);
    CMemFile bad(nan);
    EXPECT_FALSE(target.Load(bad));
}

// The readers' text is laid out once, after its record is read (each layout asks for one screen
// device context); one whose record is short ends as the default text, laid out.
TEST_F(TextContent, ATextMadeForLoadingIsLaidOutOnceItIsRead) {
    auto text = Make({LayoutRun(u"AB", 1), LayoutRun(u"C", 1)}, TA_CENTER, 3);
    CMemFile file;
    text->Save(file);
    const std::vector<BYTE> body(file.Data().begin() + 4, file.Data().end());
    int layouts = 0;
    SetScreenDCHook([&] {
        ++layouts;
        return CreateFontDC();
    });
    std::unique_ptr<CTextContent> read(CTextContent::NewToLoad());
    EXPECT_EQ(layouts, 0);
    CMemFile in(body);
    EXPECT_TRUE(read->Load(in));
    EXPECT_EQ(layouts, 1);
    SetScreenDCHook(nullptr);
    EXPECT_EQ(read->GetExtentWidth(), text->GetExtentWidth());
    EXPECT_EQ(read->GetOutline().total_vertices(), text->GetOutline().total_vertices());

    std::unique_ptr<CTextContent> cut(CTextContent::NewToLoad());
    CMemFile shortRecord(std::vector<BYTE>(body.begin(), body.begin() + 30));
    EXPECT_FALSE(cut->Load(shortRecord));
    const CTextContent defaults;
    EXPECT_EQ(cut->m_Runs[0].GetTextView(), u"Text");
    EXPECT_EQ(cut->GetExtentWidth(), defaults.GetExtentWidth());
    EXPECT_EQ(cut->GetOutline().total_vertices(), defaults.GetOutline().total_vertices());
}

TEST(TextContentDefault, OneLineOfArial) {
    CTextContent text;
    ASSERT_EQ(text.m_Runs.GetSize(), 1);
    const CTextRun& run = text.m_Runs[0];
    EXPECT_EQ(run.m_strFaceName, "Arial");
    EXPECT_EQ(run.m_nSize, 640);
    EXPECT_EQ(run.GetTextView(), u"Text");
    EXPECT_EQ(run.m_bLineBreak, 1);
    EXPECT_EQ(run.m_nCharSet, 1);
    EXPECT_EQ(text.GetType(), 1001);
    DCPtr dc = GetScreenDC();
    EXPECT_EQ(GetTextRunFont(run, dc.get()).lfHeight, -43);
    EXPECT_FALSE(text.IsEmpty());
    EXPECT_EQ(text.GetHandleCount(), 8);
    EXPECT_GT(text.GetExtentWidth(), 60);
    EXPECT_LT(text.GetExtentWidth(), 100);
    std::vector<STextLine> lines;
    text.MeasureLines(dc.get(), lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].height, 48);
}
