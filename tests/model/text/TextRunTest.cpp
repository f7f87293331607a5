// Text runs: their font, text buffer capacities, file record, glyph outline with kerning and
// spacing, and the transfer to and from the rich-edit control.
#include "FakeRichEdit.h"

#include "platform/PrivateFontScope.h"
#include "platform/TestFontBuilder.h"

#include "model/text/TextRunArray.h"
#include "platform/BinaryIO.h"

#include <agg_bounding_rect.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// Bold, italic, outline, offset, spacing and character set keep the values the constructor gave
// them, so a test that depends on one of these sets it on the returned run. Size is in twips: the
// default 240 is 12 points.
CTextRun MakeRun(std::u16string_view text, int32_t lineBreak = 0, const char* face = "Arial",
                 int32_t size = 240) {
    CTextRun run;
    run.m_strFaceName = face;
    run.m_nSize = size;
    run.SetText(text);
    run.m_bLineBreak = lineBreak;
    return run;
}

// Returns the bytes Save writes into a memory file, so that a test can check a record by offset,
// cut it short or alter it before Load reads it.
std::vector<BYTE> SaveRun(const CTextRun& run) {
    CMemFile file;
    run.Save(file);
    return file.Data();
}

} // namespace

// The size is first cut to whole points (twips / 20), then scaled by 96 / 72 and rounded, and the
// result is negated because a negative lfHeight asks for an em height rather than a cell height.
// The cut comes first: 210 twips count as 10 points and give -13, like 200, where 10.5 points
// would give -14. Below 20 twips nothing is left and the height is 0.
TEST(TextRunFont, HeightFromWholePointsAt96Dpi) {
    DCPtr dc = GetScreenDC();
    struct SCase {
        int32_t twips;
        LONG height;
    };
    // MulDiv rounds: 32 points are 42.67 pixels; 30 twips count as 1 point.
    const SCase cases[] = {{640, -43}, {30, -1}, {19, 0}, {200, -13}, {210, -13}, {1500, -100}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.twips);
        CTextRun run;
        run.m_nSize = c.twips;
        EXPECT_EQ(GetTextRunFont(run, dc.get()).lfHeight, c.height);
    }
    CTextRun run = MakeRun(u"x", 0, "Liberation Serif");
    run.m_bBold = 1;
    run.m_bItalic = 1;
    run.m_bOutline = 1;
    run.m_nOffset = 7;
    run.m_nCharSet = 204;
    const LOGFONT lf = GetTextRunFont(run, dc.get());
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfCharSet, 204);
    EXPECT_EQ(lf.lfQuality, ANTIALIASED_QUALITY);
    EXPECT_EQ(lf.lfUnderline, 0);
    EXPECT_EQ(GetFaceName(lf), "Liberation Serif");
    // The same run is asked again with the flag cleared, so the weight has to follow the flag in
    // both directions.
    run.m_bBold = 0;
    EXPECT_EQ(GetTextRunFont(run, dc.get()).lfWeight, FW_NORMAL);
}

// Capacity counts 16-bit units and includes the closing zero. A new buffer gets the text length
// plus 20, so 4 units give 24 and 30 give 50. A text that fits together with its zero reuses the
// buffer, and capacity does not shrink when a shorter text is set.
TEST(TextRunBuffer, SetAndAppendKeepOrGrowTheBuffer) {
    CTextRun run;
    EXPECT_EQ(run.GetText(), nullptr);
    run.SetText(u"0123");
    EXPECT_EQ(run.GetCapacity(), 24u);
    run.SetText(u"abcde"); // fits: same buffer
    EXPECT_EQ(run.GetCapacity(), 24u);
    EXPECT_EQ(run.GetTextView(), u"abcde");
    run.SetText(std::u16string(30, u'x'));
    EXPECT_EQ(run.GetCapacity(), 50u);
    EXPECT_EQ(run.GetLength(), 30u);

    run.SetText(u"ab");
    // A null pointer appends nothing and leaves the text as it was.
    run.AppendText(nullptr);
    EXPECT_EQ(run.GetTextView(), u"ab");
    run.AppendText(std::u16string(47, u'c').c_str()); // 2 + 47 + 1 = 50 fits
    EXPECT_EQ(run.GetCapacity(), 50u);
    // The run now holds 49 units and a zero in a buffer of 50, so a single letter forces a new
    // one: 50 units of text plus 20 give 70. The length check shows that the old text was carried
    // over.
    run.AppendText(u"d");
    EXPECT_EQ(run.GetCapacity(), 70u);
    EXPECT_EQ(run.GetLength(), 50u);
    EXPECT_EQ(run.GetTextView().back(), u'd');

    // Appending an empty text to a run that has no buffer still allocates one, of 0 + 20 units.
    // After that the run has an empty text rather than none, a difference the file record keeps
    // too.
    CTextRun empty;
    empty.AppendText(u"");
    EXPECT_EQ(empty.GetCapacity(), 20u);
}

TEST(TextRunBuffer, AssignCopiesDeeply) {
    CTextRun source = MakeRun(u"hello", 1, "Liberation Sans", 480);
    source.m_bItalic = 1;
    source.m_nSpacing = 3;
    source.m_nCharSet = 0;
    CTextRun copy;
    copy = source;
    // HELLO fits the 25 units the source already has, so SetText overwrites that buffer in place.
    // If the assignment had shared the pointer, the copy would now read HELLO as well.
    source.SetText(u"HELLO");
    EXPECT_EQ(copy.GetTextView(), u"hello");
    EXPECT_EQ(copy.GetCapacity(), 25u);
    EXPECT_EQ(copy.m_strFaceName, "Liberation Sans");
    EXPECT_EQ(copy.m_nSize, 480);
    EXPECT_EQ(copy.m_bItalic, 1);
    EXPECT_EQ(copy.m_nSpacing, 3);
    EXPECT_EQ(copy.m_bLineBreak, 1);
    EXPECT_EQ(copy.m_nCharSet, 0);
    copy = CTextRun(); // a source without text leaves none
    EXPECT_EQ(copy.GetText(), nullptr);

    CTextRunArray runs, other;
    runs.Add(MakeRun(u"a"));
    // Copying an array has to copy the text of its runs too. The new letter again fits the old
    // buffer, so a shared one would show up in the other array.
    other.Copy(runs);
    runs[0].SetText(u"b");
    EXPECT_EQ(other[0].GetTextView(), u"a");
}

// Cases start from a fresh copy of the base and change one thing in it, so a failing case names
// the field that the comparison misses or wrongly counts. Text, format, line ends and the number
// of runs matter; the buffer's capacity does not.
TEST(TextRunBuffer, EqualRunsAreTheSameTextFormatsAndLineEnds) {
    CTextRunArray base;
    // The first run ends its line and the second does not, so the cases can both clear a line end
    // and set one.
    base.Add(MakeRun(u"Te", 1));
    base.Add(MakeRun(u"xt"));
    struct Case {
        const char* name;
        void (*change)(CTextRunArray&);
        bool equal;
    };
    const Case cases[] = {
        {"a copy", [](CTextRunArray&) {}, true},
        {"a larger buffer",
         [](CTextRunArray& r) {
             r[1].AppendText(u"................");
             r[1].SetText(u"xt");
         },
         true},
        {"a letter", [](CTextRunArray& r) { r[1].SetText(u"xT"); }, false},
        {"bold", [](CTextRunArray& r) { r[0].m_bBold = 1; }, false},
        {"italic", [](CTextRunArray& r) { r[1].m_bItalic = 1; }, false},
        {"size", [](CTextRunArray& r) { r[0].m_nSize = 260; }, false},
        {"face", [](CTextRunArray& r) { r[0].m_strFaceName = "Verdana"; }, false},
        {"baseline", [](CTextRunArray& r) { r[1].m_nOffset = 2; }, false},
        {"spacing", [](CTextRunArray& r) { r[1].m_nSpacing = 2; }, false},
        {"line end", [](CTextRunArray& r) { r[0].m_bLineBreak = 0; }, false},
        {"the last line end", [](CTextRunArray& r) { r[1].m_bLineBreak = 1; }, false},
        {"one run fewer", [](CTextRunArray& r) { r.RemoveAt(1); }, false},
        {"one run more", [](CTextRunArray& r) { r.Add(MakeRun(u"")); }, false},
    };
    for (const Case& c : cases) {
        CTextRunArray changed;
        changed.Copy(base);
        c.change(changed);
        // Both operand orders are compared because a loop bounded by one array's size could accept
        // a longer array on the other side.
        EXPECT_EQ(changed == base, c.equal) << c.name;
        EXPECT_EQ(base == changed, c.equal) << c.name;
    }
    EXPECT_TRUE(CTextRunArray() == CTextRunArray());
}

// A record is 72 bytes plus two for each text unit. The face takes bytes 0 to 31, and the fields
// up to the text length n fill the bytes to 63. The text starts at 64, so the two fields after it
// move with n: line break at 64 + 2n, character set at 68 + 2n. With n = 2 these are 68 and 72,
// and the record ends at 76.
TEST(TextRunRecord, LayoutAndRoundTrip) {
    CTextRun run = MakeRun(u"Hi", 1, "Arial", 640);
    run.m_bBold = 5; // any non-zero flag is written as 1
    run.m_nOffset = -3;
    run.m_nSpacing = 2;
    run.m_nCharSet = 2;
    const std::vector<BYTE> bytes = SaveRun(run);
    ASSERT_EQ(bytes.size(), 72u + 2 * 2);
    EXPECT_EQ(std::memcmp(bytes.data(), "Arial\0\0", 7), 0);
    EXPECT_EQ(DecodeLE<int32_t>(&bytes[32]), 640);
    EXPECT_EQ(DecodeLE<uint32_t>(&bytes[36]), 1u);
    EXPECT_EQ(DecodeLE<int32_t>(&bytes[48]), -3);
    EXPECT_EQ(DecodeLE<int32_t>(&bytes[52]), 2);
    EXPECT_EQ(DecodeLE<uint32_t>(&bytes[56]), 22u); // capacity
    EXPECT_EQ(DecodeLE<uint32_t>(&bytes[60]), 2u);  // n
    EXPECT_EQ(DecodeLE<uint16_t>(&bytes[64]), u'H');
    EXPECT_EQ(DecodeLE<uint32_t>(&bytes[68]), 1u); // line break
    EXPECT_EQ(DecodeLE<uint32_t>(&bytes[72]), 2u); // character set

    CMemFile file(bytes);
    CTextRun back;
    ASSERT_TRUE(back.Load(file));
    // Saving the loaded run gives the same bytes, although the first run held 5 in its bold flag:
    // the value was made 1 on the way out, so the record is stable from then on.
    EXPECT_EQ(SaveRun(back), bytes);
    EXPECT_EQ(back.m_bBold, 1);
    EXPECT_EQ(back.GetCapacity(), 22u);
}

// Load accepts records whose numbers disagree. A capacity that leaves no room for the closing zero
// is raised to n + 1, so 3 units with capacity 3 get 4. An excessive one is cut to n + 65536, so 2
// units get 65538. Capacity 0 with n = 0 means no text at all, while capacity 20 with n = 0 means
// an empty text in a buffer.
TEST(TextRunRecord, ReadingOddRecords) {
    // Every field by hand: face, size, bold, italic, outline, offset, spacing, capacity, n,
    // text, line break, character set.
    const auto record = [](const char* face, uint32_t capacity, std::u16string text, uint32_t flags,
                           uint32_t charSet) {
        CMemFile f;
        // The name field is filled with zeros first, so a shorter face is padded to 32 bytes. A
        // face of 32 characters uses them all and leaves no terminator, which Load has to cope
        // with.
        char name[32] = {};
        std::memcpy(name, face, std::min<size_t>(32, std::strlen(face)));
        f.Write(name, 32);
        WriteLE<int32_t>(f, 240);
        for (int i = 0; i < 3; ++i)
            WriteLE<uint32_t>(f, flags);
        WriteLE<int32_t>(f, 0);
        WriteLE<int32_t>(f, 0);
        WriteLE<uint32_t>(f, capacity);
        WriteLE<uint32_t>(f, uint32_t(text.size()));
        for (char16_t c : text)
            WriteLE<uint16_t>(f, c);
        WriteLE<uint32_t>(f, flags);
        WriteLE<uint32_t>(f, charSet);
        return f.Detach();
    };
    struct SCase {
        const char* what;
        std::vector<BYTE> bytes;
        std::u16string text;
        UINT capacity;
        bool hasText;
    };
    const std::string face32(32, 'F');
    const SCase cases[] = {
        {"n = 0 with capacity 20", record("A", 20, u"", 0, 1), u"", 20, true},
        {"no text at all", record("A", 0, u"", 0, 1), u"", 0, false},
        {"text not below capacity", record("A", 3, u"abc", 0, 1), u"abc", 4, true},
        {"huge capacity is cut", record("A", 0xFFFFFFFF, u"ab", 0, 1), u"ab", 65538, true},
        {"32-byte face without zero", record(face32.c_str(), 10, u"x", 7, 0x1FF), u"x", 10, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CMemFile file(c.bytes);
        CTextRun run;
        ASSERT_TRUE(run.Load(file));
        EXPECT_EQ(run.GetTextView(), c.text);
        EXPECT_EQ(run.GetCapacity(), c.capacity);
        // GetTextView is empty both for an empty text and for none, so the pointer is checked as
        // well to tell the two apart.
        EXPECT_EQ(run.GetText() != nullptr, c.hasText);
    }
    // Flags stored as 7 are read as 1, and of the character set 0x1FF just the low byte 0xFF is
    // kept. The face must stop after its 32 bytes and not run on into the size field.
    CMemFile file(record(face32.c_str(), 10, u"x", 7, 0x1FF));
    CTextRun run;
    ASSERT_TRUE(run.Load(file));
    EXPECT_EQ(run.m_strFaceName, face32);
    EXPECT_EQ(run.m_bBold, 1);
    EXPECT_EQ(run.m_bLineBreak, 1);
    EXPECT_EQ(run.m_nCharSet, 0xFF);
    // A face name in the Latin-1 bytes of older files is read as such, and written back so.
    CMemFile latin(record("Caf\xE9", 10, u"x", 0, 1));
    // In memory the face is UTF-8, so the single byte E9 becomes the pair C3 A9. Save turns it
    // back into one byte, at offset 3 after "Caf".
    ASSERT_TRUE(run.Load(latin));
    EXPECT_EQ(run.m_strFaceName, "Caf\xC3\xA9");
    EXPECT_EQ(SaveRun(run)[3], 0xE9);
}

// Load must not change the run until the whole record has been read, or a damaged file would leave
// a run that is half old and half new.
TEST(TextRunRecord, ShortOrLyingRecordsFailAndKeepTheRun) {
    const std::vector<BYTE> good = SaveRun(MakeRun(u"abc", 1));
    // The full record for "abc" has 78 bytes. The cuts fall on an empty file, inside the face,
    // inside the size, just before the capacity, inside n, inside the text (bytes 64 to 69),
    // between the text and the line break, and one byte before the end.
    for (size_t cut : {0, 31, 35, 56, 63, 66, 70, 77}) {
        SCOPED_TRACE(cut);
        CMemFile file(std::vector<BYTE>(good.begin(), good.begin() + cut));
        CTextRun run = MakeRun(u"keep");
        EXPECT_FALSE(run.Load(file));
        EXPECT_EQ(run.GetTextView(), u"keep");
    }
    // A text count the file cannot hold fails before anything is allocated.
    std::vector<BYTE> lying = good;
    // Offset 60 holds n. The claimed count would need almost 4 GiB of text, while the file has 18
    // bytes left after this field.
    EncodeLE<uint32_t>(0x7FFFFFFF, &lying[60]);
    CMemFile file(lying);
    CTextRun run;
    EXPECT_FALSE(run.Load(file));
}

TEST(TextRunOutline, AdvancesKerningAndSpacing) {
    // The scope has to outlive the outline calls, since it makes the test font available under the
    // family name that the runs use.
    CPrivateFontScope font(testfont::UnicodeFont("Vantora Run Test"));
    DCPtr dc = GetScreenDC();
    // 75 points: 100 pixels per em, 0.1 pixel per font unit. A is the square (advance 70),
    // B the ring (advance 50); the pair AB kerns by -10.
    CTextRun run = MakeRun(u"AB", 0, "Vantora Run Test", 1500);
    run.m_nSpacing = 3;
    QelVecLib::CQelPathStorage path;
    // x and y are both input and output: the outline starts at this pen position, and x comes back
    // moved by the run's width while the baseline y stays.
    double x = 5, y = 100;
    run.BuildOutline(dc.get(), path, x, y);
    EXPECT_EQ(x, 5 + 70 - 10 + 3 + 50); // spacing after the kerning, none after the last
    EXPECT_EQ(y, 100);
    double x1, y1, x2, y2;
    // The bounds show where the glyphs stand, not just how far the pen went. B starts at 5 + 70 -
    // 10 + 3 = 68, and its right edge lies 40 further on, at 108. The square begins 10 to the
    // right of the pen and rises 50 above the baseline, which is a smaller y.
    agg::bounding_rect_single(path, 0, &x1, &y1, &x2, &y2);
    EXPECT_DOUBLE_EQ(x1, 5 + 10);
    EXPECT_DOUBLE_EQ(x2, 5 + 63 + 40);
    EXPECT_DOUBLE_EQ(y1, 100 - 50);
    EXPECT_DOUBLE_EQ(y2, 100);

    CTextRun empty = MakeRun(u"", 0, "Vantora Run Test", 1500);
    QelVecLib::CQelPathStorage none;
    // x still holds the 118 left by the first run. An empty run adds no vertices and does not move
    // the pen.
    empty.BuildOutline(dc.get(), none, x, y);
    EXPECT_EQ(none.total_vertices(), 0u);
    EXPECT_EQ(x, 118);
}

// ToRichEdit writes the text with \r between lines, then selects each run that has text and
// applies its format. The break of the last run is not written, because the control's final
// paragraph needs no mark.
TEST(RichEditTransfer, RunsIntoTheControl) {
    CTextRunArray runs;
    CTextRun x = MakeRun(u"x", 1, "Liberation Sans", 480);
    x.m_bBold = 1;
    x.m_nOffset = 4;
    x.m_nSpacing = 3;
    runs.Add(x);
    runs.Add(MakeRun(u"", 1));
    runs.Add(MakeRun(u"y", 1, "Arial", 300));
    CFakeRichEdit edit;
    runs.ToRichEdit(edit);
    EXPECT_EQ(edit.GetTextEx(), u"x\r\ry");
    ASSERT_EQ(edit.m_selections.size(), 3u);
    // In x\r\ry the letter x is at 0, the two marks are at 1 and 2, and y is at 3. The empty run
    // selects nothing, so there are two format selections and a last one that puts the caret back
    // at the start.
    EXPECT_EQ(edit.m_selections[0], std::make_pair(LONG(0), LONG(1)));
    // The empty line's paragraph mark is skipped, so y gets its own format.
    EXPECT_EQ(edit.m_selections[1], std::make_pair(LONG(3), LONG(4)));
    EXPECT_EQ(edit.m_selections[2], std::make_pair(LONG(0), LONG(0)));
    const CHARFORMAT2& fx = edit.FormatAt(0);
    EXPECT_STREQ(fx.szFaceName, "Liberation Sans");
    EXPECT_EQ(fx.yHeight, 480);
    // The control takes twips, so points are multiplied by 20: spacing 3 becomes 60. The offset
    // also changes sign, so 4 becomes -80.
    EXPECT_EQ(fx.yOffset, -80);
    EXPECT_EQ(fx.sSpacing, 60);
    EXPECT_TRUE(fx.dwEffects & CFE_BOLD);
    EXPECT_EQ(edit.FormatAt(3).yHeight, 300);
    EXPECT_FALSE(edit.FormatAt(3).dwEffects & CFE_BOLD);

    // Nothing to write: the control keeps its text.
    CTextRunArray one;
    one.Add(MakeRun(u""));
    one.ToRichEdit(edit);
    CTextRunArray none;
    none.ToRichEdit(edit);
    EXPECT_EQ(edit.GetTextEx(), u"x\r\ry");
}

// FromRichEdit starts a new run where the format changes and at every paragraph mark, so equal
// formats join within a line but not across lines. A line without characters still gives a run
// with an empty text, except that a wholly empty control gives no runs.
TEST(RichEditTransfer, RunsFromTheControl) {
    struct SCase {
        const char* what;
        std::u16string text;
        std::vector<size_t> boldUnits;
        std::vector<std::u16string> runs;
    };
    const SCase cases[] = {
        {"only b bold", u"ab", {1}, {u"a", u"b"}},
        {"empty control", u"", {}, {}},
        {"empty line between", u"a\r\rb", {}, {u"a", u"", u"b"}},
        {"equal formats merge within a line", u"abc\rde", {}, {u"abc", u"de"}},
        {"an empty last line is a line", u"abc\r", {}, {u"abc", u""}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CFakeRichEdit edit;
        edit.SetTextEx(c.text);
        for (size_t i : c.boldUnits)
            edit.FormatAt(i).dwEffects |= CFE_BOLD;
        edit.SetSel(1, 1);
        CTextRunArray runs;
        // The array already holds a run, so a read that added to the old contents instead of
        // replacing them would give the wrong count.
        runs.Add(MakeRun(u"old"));
        runs.FromRichEdit(edit);
        ASSERT_EQ(runs.GetSize(), int(c.runs.size()));
        for (int i = 0; i < runs.GetSize(); ++i) {
            EXPECT_EQ(runs[i].GetTextView(), c.runs[size_t(i)]);
        }
        // Reading may move the selection, but the user's caret at 1 has to be back afterwards, and
        // the hidden count has to return to 0.
        LONG s = -1, e = -1;
        edit.GetSel(s, e);
        EXPECT_EQ(s, 1);
        EXPECT_EQ(e, 1);
        EXPECT_EQ(edit.m_hidden, 0);
    }

    CFakeRichEdit edit;
    edit.SetTextEx(u"ab");
    edit.FormatAt(1).dwEffects |= CFE_BOLD;
    // Division by 20 drops the fraction towards zero: -90 gives -4, stored with the sign turned as
    // 4, and the spacing 50 gives 2.
    edit.FormatAt(1).yOffset = -90; // 4.5 points up: truncated to 4 down
    edit.FormatAt(1).sSpacing = 50;
    CTextRunArray runs;
    runs.FromRichEdit(edit);
    ASSERT_EQ(runs.GetSize(), 2);
    EXPECT_EQ(runs[0].m_bLineBreak, 0);
    EXPECT_EQ(runs[0].m_bBold, 0);
    // The last run of a paragraph gets the line break even though the control's text does not end
    // in \r. The run before it, in the same line, has none.
    EXPECT_EQ(runs[1].m_bLineBreak, 1);
    EXPECT_EQ(runs[1].m_bBold, 1);
    EXPECT_EQ(runs[1].m_nOffset, 4);
    EXPECT_EQ(runs[1].m_nSpacing, 2);
    EXPECT_EQ(runs[1].m_strFaceName, "Arial");
    EXPECT_EQ(runs[1].m_nSize, 240);
    EXPECT_EQ(runs[1].m_nCharSet, 0);
}

// Writing drops the break of the last run and reading sets it again, so the number of lines
// survives: two runs "Hi" and "" show as Hi\r and come back as two.
TEST(RichEditTransfer, TheControlShowsExactlyTheParagraphsOfTheRuns) {
    struct SCase {
        const char* what;
        std::vector<std::u16string> lines; // one run with a line break each
        std::u16string shown;
    };
    const SCase cases[] = {
        {"one line", {u"Hi"}, u"Hi"},
        {"two lines", {u"Hi", u"there"}, u"Hi\rthere"},
        {"an empty last paragraph", {u"Hi", u""}, u"Hi\r"},
        {"empty lines around", {u"", u"Hi", u""}, u"\rHi\r"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CTextRunArray runs;
        for (const std::u16string& line : c.lines)
            runs.Add(MakeRun(line, 1));
        CFakeRichEdit edit;
        runs.ToRichEdit(edit);
        EXPECT_EQ(edit.GetTextEx(), c.shown);
        CTextRunArray back;
        back.FromRichEdit(edit);
        ASSERT_EQ(back.GetSize(), runs.GetSize());
        for (int i = 0; i < back.GetSize(); ++i) {
            EXPECT_EQ(back[i].GetTextView(), runs[i].GetTextView());
            EXPECT_EQ(back[i].m_bLineBreak, 1);
        }
    }
}

TEST(RichEditTransfer, RoundTripKeepsRunsAndFormats) {
    CTextRunArray runs;
    CTextRun a = MakeRun(u"ab", 0, "Liberation Sans", 400);
    a.m_nCharSet = 0;
    CTextRun b = MakeRun(u"cd", 1, "Liberation Sans", 400);
    b.m_bItalic = 1;
    b.m_nCharSet = 0;
    CTextRun blank = MakeRun(u"", 1, "Liberation Sans", 400);
    blank.m_nCharSet = 0;
    CTextRun e = MakeRun(u"e", 1, "Liberation Serif", 600);
    e.m_bOutline = 1;
    e.m_nSpacing = -1;
    e.m_nCharSet = 0;
    for (const CTextRun& r : {a, b, blank, e})
        runs.Add(r);
    CFakeRichEdit edit;
    // The blank line has no character that could carry its format, and writing skips its paragraph
    // mark. Its face and size therefore come back from the control's default, which has to match
    // the blank run for the comparison below to hold.
    edit.m_default = CFakeRichEdit::MakeFormat("Liberation Sans", 400);
    runs.ToRichEdit(edit);
    CTextRunArray back;
    back.FromRichEdit(edit);
    // The first two runs differ just in italic, which is enough to keep them apart within one
    // line. The spacing of -1 checks that the sign survives the way through twips.
    ASSERT_EQ(back.GetSize(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back[i].GetTextView(), runs[i].GetTextView());
        EXPECT_EQ(back[i].m_strFaceName, runs[i].m_strFaceName);
        EXPECT_EQ(back[i].m_nSize, runs[i].m_nSize);
        EXPECT_EQ(back[i].m_bItalic, runs[i].m_bItalic);
        EXPECT_EQ(back[i].m_bOutline, runs[i].m_bOutline);
        EXPECT_EQ(back[i].m_nSpacing, runs[i].m_nSpacing);
        EXPECT_EQ(back[i].m_bLineBreak, runs[i].m_bLineBreak);
    }
}
