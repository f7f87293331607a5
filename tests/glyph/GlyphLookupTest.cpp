// The glyph lookup of libQelMultilingualFont: subtable choice, segment search, glyph arrays,
// and hostile cmap tables that must give 0 without a read outside the table.
#include "MemoryCmapDC.h"

#include "platform/PrivateFontScope.h"
#include "platform/TestFontBuilder.h"

#include "fuzz/FuzzSeed.h"
#include "glyph/QelMultilingualFont.h"
#include "platform/Fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

using namespace testfont;

namespace {

// The device context keeps its own table, so lookups share no state, and a read running past the
// end fails the calling test even when the returned glyph is right.
USHORT Lookup(const Bytes& cmap, USHORT code) {
    CMemoryCmapDC dc(cmap);
    return GetTTUnicodeGlyphIndex(&dc, code);
}

// The fixture font's symbol cmap: 0xF020 blank (4), 0xF041..0xF043 glyphs 1..3, a segment
// 0xF050..0xF052 through a glyph array {5, 0, 7} with idDelta 10, and the final 0xFFFF segment.
Bytes SymbolCmap(uint16_t encoding = 0) {
    // Format 4 adds idDelta modulo 65536, so the cast to int16_t loses nothing: 4 - 0xF020 becomes
    // 4068, and 0xF020 + 4068 = 65540 wraps to glyph 4. In the glyph-array segment the delta is
    // added to the entry found, not to the code.
    return Cmap({{3, encoding,
                  Format4({{0xF020, 0xF020, int16_t(4 - 0xF020), {}},
                           {0xF041, 0xF043, int16_t(1 - 0xF041), {}},
                           {0xF050, 0xF052, 10, {5, 0, 7}},
                           EndSegment()})}});
}

// A format-4 subtable mapping everything 0x20..0x7E to code - 29 (so 'A' is 36).
Bytes AsciiFormat4(int16_t extra = 0) {
    // The extra shift lets two subtables of one cmap be told apart: 'A' gives 65 - 29 = 36 with 0
    // and 37 with 1.
    return Format4({{0x20, 0x7E, int16_t(-29 + extra), {}}, EndSegment()});
}

} // namespace

TEST(GlyphLookup, SegmentsOfTheFixtureFont) {
    struct SCase {
        USHORT code;
        USHORT glyph;
    };
    // The array segment gives 5 + 10 = 15 for 0xF050 and 7 + 10 = 17 for 0xF052. Were the delta
    // added to the zero entry too, 0xF051 would come out as glyph 10.
    const SCase cases[] = {
        {0xF041, 1},  {0xF042, 2}, {0xF043, 3},  // inside, up to the segment's end
        {0xF040, 0},  {0xF044, 0},               // just outside
        {0xF020, 4},  {0x0041, 0},               // the library does not remap symbol codes
        {0xF050, 15}, {0xF051, 0}, {0xF052, 17}, // glyph array; a zero entry stays 0
        {0xFFFF, 0},  {0x0000, 0},
    };
    const Bytes cmap = SymbolCmap();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Lookup(cmap, c.code), c.glyph);
    }
}

TEST(GlyphLookup, ChoiceOfSubtable) {
    // The group starts at glyph 100, so through this subtable 'A' would be 100 + 0x21 = 133; an
    // answer of 36 shows that format 4 was used.
    const Bytes format12 = Format12({{0x20, 0x7E, 100}});
    struct SCase {
        const char* what;
        Bytes cmap;
        USHORT glyphOfA;
    };
    // The two cases pairing (3,0) with (3,1) differ only in record order, and the answer moves
    // from 36 to 37 with it: position decides, not the encoding number.
    const SCase cases[] = {
        {"(3,1) format 4, then (3,10) format 12", Cmap({{3, 1, AsciiFormat4()}, {3, 10, format12}}),
         36},
        {"(3,0) then (3,1): the later wins",
         Cmap({{3, 0, AsciiFormat4(1)}, {3, 1, AsciiFormat4()}}), 36},
        {"(3,1) then (3,0): the later wins",
         Cmap({{3, 1, AsciiFormat4()}, {3, 0, AsciiFormat4(1)}}), 37},
        {"format 12 only", Cmap({{3, 10, format12}}), 0},
        {"(3,1) holding format 12", Cmap({{3, 1, format12}}), 0},
        {"platform 0 only", Cmap({{0, 3, AsciiFormat4()}}), 0},
        {"no records", Cmap({}), 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Lookup(c.cmap, 'A'), c.glyphOfA);
    }
}

TEST(GlyphLookup, SurrogatesAreCodeUnitsOfTheirOwn) {
    // One segment spans both surrogate ranges, so each half of a pair gets a glyph from its own
    // value and the halves are not combined into one character.
    const Bytes cmap =
        Cmap({{3, 1, Format4({{0xD800, 0xDFFF, int16_t(0x100 - 0xD800), {}}, EndSegment()})}});
    EXPECT_EQ(Lookup(cmap, 0xD83C), 0x100 + 0x3C);
    EXPECT_EQ(Lookup(cmap, 0xDF01), 0x100 + 0x701);
}

TEST(GlyphLookup, HostileTablesGiveZeroWithoutReadingOutside) {
    const Bytes good = SymbolCmap();
    // Offsets into `good`: one record, so the subtable starts at 12; its length at 14, its
    // segCountX2 at 18, and idRangeOffset of segment 2 (of 4) at 12 + 16 + 6 * 4 + 4 = 56.
    const auto patched = [&](size_t at, std::initializer_list<uint8_t> bytes) {
        // The bytes are overwritten in a fresh copy, so the size stays the same and a case is
        // wrong only in the field it patches.
        Bytes b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + at);
        return b;
    };
    struct SCase {
        const char* what;
        Bytes cmap;
    };
    // The intact table has 66 bytes: 12 of header and record, then a subtable of 54, whose four
    // segments take 48 before the glyph array. A length of 0x20 = 32 cannot hold them, and cutting
    // 4 bytes leaves 50 of the declared 54.
    const SCase cases[] = {
        {"empty table", {}},
        {"header only", Bytes(good.begin(), good.begin() + 4)},
        {"record cut short", Bytes(good.begin(), good.begin() + 10)},
        {"numTables past the table", patched(2, {0xFF, 0xFF})},
        {"subtable offset beyond the table", patched(8, {0x7F, 0xFF, 0xFF, 0xFF})},
        {"subtable offset wraps round", patched(8, {0xFF, 0xFF, 0xFF, 0xFE})},
        {"length beyond the table", patched(14, {0xFF, 0xF0})},
        {"length shorter than its arrays", patched(14, {0x00, 0x20})},
        {"segment count past the length", patched(18, {0x7F, 0xFE})},
        {"table cut inside the glyph array", Bytes(good.begin(), good.end() - 4)},
        {"header cut", Bytes(good.begin(), good.begin() + 20)},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // These codes lie in a delta segment, the glyph-array segment and the closing one. 0xF041
        // is glyph 1 in the intact table, so its 0 shows that the damage rules out the whole
        // subtable, not just one segment.
        for (USHORT code : {USHORT(0xF041), USHORT(0xF050), USHORT(0xF052), USHORT(0xFFFF)})
            EXPECT_EQ(Lookup(c.cmap, code), 0);
    }
    // idRangeOffset pointing past the subtable: that segment only gives 0.
    const Bytes outside = patched(56, {0x7F, 0xF0});
    EXPECT_EQ(Lookup(outside, 0xF050), 0);
    EXPECT_EQ(Lookup(outside, 0xF041), 1);
    EXPECT_EQ(Lookup(good, 0xF041), 1);
}

TEST(GlyphLookup, HeaderThatChangesBetweenReadsIsRefused) {
    // The second pass sees a longer subtable than the buffer sized by the first.
    class CShiftingDC : public CMemoryCmapDC {
    public:
        using CMemoryCmapDC::CMemoryCmapDC;
        DWORD GetFontData(DWORD table, DWORD offset, void* buffer, DWORD size) override {
            // Only reads at offset 14, the subtable's length field, are counted. The patch comes
            // before the base class copies the bytes, so the third such read is the first to
            // return the new length.
            if (offset == 14 && ++m_lengthReads == 3) {
                m_cmap[14] = 0;
                m_cmap[15] = static_cast<uint8_t>(m_cmap.size() - 12);
            }
            return CMemoryCmapDC::GetFontData(table, offset, buffer, size);
        }

    private:
        int m_lengthReads = 0;
    };
    Bytes cmap = SymbolCmap();
    // The 16 spare bytes let the grown length, 82 - 12 = 70, still fit the table, so a check
    // against the table's end alone would accept it. Without the change 0xF041 would give glyph 1.
    cmap.resize(cmap.size() + 16, 0);
    CShiftingDC dc(cmap);
    EXPECT_EQ(GetTTUnicodeGlyphIndex(&dc, 0xF041), 0);
}

TEST(GlyphLookup, NoFontOrNoDeviceContext) {
    EXPECT_EQ(GetTTUnicodeGlyphIndex(nullptr, 'A'), 0);
    // An empty table answers a size query with 0 rather than GDI_ERROR, so this is a separate path
    // from a failed read.
    CMemoryCmapDC dc({});
    EXPECT_EQ(GetTTUnicodeGlyphIndex(&dc, 'A'), 0);
}

TEST(GlyphLookup, InstalledFontAgreesWithFreeType) {
    LOGFONT lf{};
    lf.lfHeight = -20;
    SetFaceName(lf, "Arial");
    DCPtr dc = CreateFontDC();
    FontPtr font = CreateFontIndirect(lf);
    SelectObject(dc.get(), font.get());

    // FreeType on the same file, read back whole through the device context.
    const DWORD size = GetFontData(dc.get(), 0, 0, nullptr, 0);
    ASSERT_NE(size, GDI_ERROR);
    std::vector<BYTE> file(size);
    ASSERT_EQ(GetFontData(dc.get(), 0, 0, file.data(), size), size);
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    // FreeType uses the buffer in place without copying it, so file must stay alive and unchanged
    // until FT_Done_Face.
    ASSERT_EQ(FT_New_Memory_Face(library, file.data(), FT_Long(file.size()), 0, &face), 0);
    ASSERT_EQ(FT_Select_Charmap(face, FT_ENCODING_UNICODE), 0);
    for (USHORT c : {u'A', u'a', u'Z', u'z', u'0', u'9', u' ', u'\u00E9', u'\u20AC', u'\u4E00'}) {
        SCOPED_TRACE(c);
        EXPECT_EQ(GetTTUnicodeGlyphIndex(dc.get(), c), FT_Get_Char_Index(face, c));
    }
    // FreeType also returns 0 for a character it cannot find, so the loop could agree on nothing
    // but zeros; this check rules that out.
    EXPECT_NE(GetTTUnicodeGlyphIndex(dc.get(), 'A'), 0);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    // font is declared after dc and is therefore destroyed first, so it is taken out of the
    // context before that happens.
    SelectObject(dc.get(), nullptr);
}

TEST(GlyphLookup, FixtureFontThroughTheFontLayer) {
    // Declared first, so it is destroyed after the font and the context that depend on its face
    // name.
    CPrivateFontScope scope(SymbolFont("Vantora Glyph Lookup"));
    LOGFONT lf{};
    lf.lfHeight = -30;
    SetFaceName(lf, "Vantora Glyph Lookup");
    DCPtr dc = CreateFontDC();
    FontPtr font = CreateFontIndirect(lf);
    SelectObject(dc.get(), font.get());
    EXPECT_EQ(GetTTUnicodeGlyphIndex(dc.get(), 0xF042), kRingGlyph);
    EXPECT_EQ(GetTTUnicodeGlyphIndex(dc.get(), 0x42), 0);
    SelectObject(dc.get(), nullptr);
}

TEST(GlyphLookupFuzzSeeds, WriteSeeds) {
    EXPECT_TRUE(WriteFuzzSeed("glyph_cmap", "symbol", SymbolCmap()));
    EXPECT_TRUE(
        WriteFuzzSeed("glyph_cmap", "unicode-and-12",
                      Cmap({{3, 1, AsciiFormat4()}, {3, 10, Format12({{0x20, 0x7E, 1}})}})));
    EXPECT_TRUE(WriteFuzzSeed("glyph_cmap", "two-records",
                              Cmap({{3, 0, AsciiFormat4(1)}, {3, 1, AsciiFormat4()}})));
}
