// The font layer: faces found by name and substituted, metrics at 96 dpi, raw tables, glyph
// outlines, kerning, the symbol stand-in and fonts added from memory.
#include "PrivateFontScope.h"
#include "TestFontBuilder.h"
#include "TestLogFont.h"

#include "platform/Fonts.h"
#include "platform/RichEdit.h"
#include "platform/Utf16.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

constexpr DWORD kCmap = MakeFontTableTag('c', 'm', 'a', 'p');
constexpr DWORD kName = MakeFontTableTag('n', 'a', 'm', 'e');

// A device context with a font of its own selected.
struct SFontInDC {
    DCPtr dc = CreateFontDC();
    FontPtr font;
    explicit SFontInDC(const LOGFONT& lf) : font(CreateFontIndirect(lf)) {
        SelectObject(dc.get(), font.get());
    }
    ~SFontInDC() { SelectObject(dc.get(), nullptr); }
    HDC operator->() const { return dc.get(); }

    std::vector<BYTE> Table(DWORD tag) const {
        const DWORD size = GetFontData(dc.get(), tag, 0, nullptr, 0);
        if (size == GDI_ERROR)
            return {};
        std::vector<BYTE> bytes(size);
        EXPECT_EQ(GetFontData(dc.get(), tag, 0, bytes.data(), size), size);
        return bytes;
    }
    SGlyphOutline Outline(UINT code, GLYPHMETRICS* gm = nullptr) const {
        SGlyphOutline outline;
        EXPECT_TRUE(dc->GetGlyphOutline(code, gm, &outline));
        return outline;
    }
    LONG Extent(const std::u16string& text) const {
        SIZE size{};
        EXPECT_TRUE(GetTextExtentPoint32W(dc.get(), text.data(), int(text.size()), &size));
        return size.cx;
    }
};

} // namespace

TEST(Fonts, ArialResolvesToItsMetricCompatibleFace) {
    SFontInDC arial(MakeLogFont("Arial", -43));
    SFontInDC liberation(MakeLogFont("Liberation Sans", -43));
    const auto names = arial.Table(kName);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names, liberation.Table(kName));
}

TEST(Fonts, MetricsAtFixedResolution) {
    SFontInDC font(MakeLogFont("Arial", -43));
    EXPECT_EQ(GetDeviceCaps(font.dc.get(), LOGPIXELSY), 96);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetricsW(font.dc.get(), &tm));
    // Liberation Sans: 2048 units per em, window ascent 1854 and descent 434.
    EXPECT_EQ(tm.tmAscent, 39);
    EXPECT_EQ(tm.tmDescent, 9);
    EXPECT_EQ(tm.tmHeight, 48);
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 43);

    // A positive height asks for the cell height.
    SFontInDC cell(MakeLogFont("Arial", 48));
    ASSERT_TRUE(GetTextMetricsW(cell.dc.get(), &tm));
    EXPECT_EQ(tm.tmHeight, 48);
}

TEST(Fonts, FaceNotInstalledIsSubstituted) {
    SFontInDC font(MakeLogFont("No Such Face Anywhere", -20));
    EXPECT_FALSE(font.Table(kCmap).empty());
    TEXTMETRIC tm{};
    EXPECT_TRUE(GetTextMetricsW(font.dc.get(), &tm));
    EXPECT_GT(tm.tmHeight, 0);
}

TEST(Fonts, GetFontDataReadsTablesAndWholeFile) {
    SFontInDC font(MakeLogFont("Liberation Sans", -12));
    const DWORD size = GetFontData(font.dc.get(), kCmap, 0, nullptr, 0);
    ASSERT_NE(size, GDI_ERROR);
    ASSERT_GT(size, 8u);
    // From an offset, and short at the table's end.
    BYTE tail[16] = {};
    EXPECT_EQ(GetFontData(font.dc.get(), kCmap, size - 4, tail, sizeof tail), 4u);
    EXPECT_EQ(GetFontData(font.dc.get(), kCmap, size - 4, nullptr, 0), 4u);
    EXPECT_EQ(GetFontData(font.dc.get(), kCmap, size + 1, tail, sizeof tail), GDI_ERROR);
    EXPECT_EQ(GetFontData(font.dc.get(), MakeFontTableTag('z', 'z', 'z', 'z'), 0, tail, 4),
              GDI_ERROR);
    // Table 0 is the whole file: a TrueType file starts with version 1.0.
    BYTE head[4] = {};
    ASSERT_EQ(GetFontData(font.dc.get(), 0, 0, head, 4), 4u);
    EXPECT_EQ(std::memcmp(head, "\x00\x01\x00\x00", 4), 0);
    EXPECT_EQ(GetFontData(nullptr, kCmap, 0, head, 4), GDI_ERROR);
}

TEST(Fonts, PrivateFontFoundByNameWithExactFamilyCheck) {
    const auto bytes = testfont::SymbolFont("Vantora Private Test");
    {
        CPrivateFontScope scope(bytes);
        ASSERT_NE(scope.Id(), 0u);
        EXPECT_TRUE(IsTrueTypeFamilyInstalled("Vantora Private Test"));
        EXPECT_FALSE(IsTrueTypeFamilyInstalled("vantora private test"));
        // Face names match whatever their case, as the font mapper's do.
        SFontInDC font(MakeLogFont("VANTORA PRIVATE TEST", -100));
        std::vector<BYTE> whole(bytes.size());
        ASSERT_EQ(GetFontData(font.dc.get(), 0, 0, whole.data(), DWORD(whole.size())),
                  bytes.size());
        EXPECT_EQ(whole, bytes);
    }
    EXPECT_FALSE(IsTrueTypeFamilyInstalled("Vantora Private Test"));
    EXPECT_EQ(AddPrivateFont("not a font", 10), 0u);
}

TEST(Fonts, GlyphOutlineScaledWithClosedContours) {
    CPrivateFontScope scope(testfont::SymbolFont());
    SFontInDC font(MakeLogFont("Vantora Test Symbols", -100)); // 0.1 pixel per unit
    GLYPHMETRICS gm{};
    const SGlyphOutline square = font.Outline(0xF041, &gm);
    ASSERT_EQ(square.entries.size(), 6u); // the closing line back to the start, then Close
    EXPECT_EQ(square.entries[0].cmd, SGlyphOutline::MoveTo);
    EXPECT_DOUBLE_EQ(square.entries[0].x, 10);
    EXPECT_DOUBLE_EQ(square.entries[0].y, 0);
    EXPECT_EQ(square.entries[5].cmd, SGlyphOutline::Close);
    EXPECT_DOUBLE_EQ(square.xMax, 60);
    EXPECT_DOUBLE_EQ(square.yMax, 50);
    EXPECT_EQ(gm.gmCellIncX, 70);
    EXPECT_EQ(gm.gmCellIncY, 0);
    EXPECT_EQ(gm.gmBlackBoxX, 50u);
    EXPECT_EQ(gm.gmptGlyphOrigin.x, 10);
    EXPECT_EQ(gm.gmptGlyphOrigin.y, 50);

    const SGlyphOutline ring = font.Outline(0xF042);
    int contours = 0, closes = 0;
    for (const auto& e : ring.entries) {
        contours += e.cmd == SGlyphOutline::MoveTo;
        closes += e.cmd == SGlyphOutline::Close;
    }
    EXPECT_EQ(contours, 2);
    EXPECT_EQ(closes, 2);

    // The conic keeps its control point.
    const SGlyphOutline lens = font.Outline(0xF043);
    bool conic = false;
    for (const auto& e : lens.entries)
        conic |= e.cmd == SGlyphOutline::Conic && e.x == 30 && e.y == 60;
    EXPECT_TRUE(conic);

    // A symbol font answers for n and for 0xF000 + n alike; blank glyphs have no contours.
    EXPECT_EQ(font.Outline(0x41).entries.size(), square.entries.size());
    EXPECT_TRUE(font.Outline(0xF020).entries.empty());
    // Codes the font lacks draw its missing glyph.
    EXPECT_EQ(font.Outline(0xF0FE).xMax, 45);
}

TEST(Fonts, ExtentsAndKerningInWholePixels) {
    CPrivateFontScope scope(testfont::SymbolFont());
    SFontInDC font(MakeLogFont("Vantora Test Symbols", -100));
    EXPECT_EQ(font.Extent(u"\xF041\xF042"), 70 + 50);
    EXPECT_EQ(font.Extent(u""), 0);
    EXPECT_EQ(font->GetPairKerning(0xF041, 0xF042), -10);
    EXPECT_EQ(font->GetPairKerning(0xF042, 0xF041), 0);

    // Real kerning data: Liberation Sans pulls "AV" together.
    SFontInDC arial(MakeLogFont("Arial", -43));
    EXPECT_LT(arial->GetPairKerning('A', 'V'), 0);
    GLYPHMETRICS a{}, v{};
    arial.Outline('A', &a);
    arial.Outline('V', &v);
    EXPECT_EQ(arial.Extent(u"AV"), a.gmCellIncX + v.gmCellIncX);
}

TEST(Fonts, SyntheticBoldWidensGlyphsOfARegularFace) {
    CPrivateFontScope scope(testfont::SymbolFont());
    SFontInDC regular(MakeLogFont("Vantora Test Symbols", -240));
    SFontInDC bold(MakeLogFont("Vantora Test Symbols", -240, FW_BOLD));
    // 1000 / 24 units more per glyph: 41 units at 0.24 pixel per unit.
    EXPECT_EQ(bold.Extent(u"\xF041"), regular.Extent(u"\xF041") + 10);
    TEXTMETRIC tm{};
    GetTextMetricsW(bold.dc.get(), &tm);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
}

TEST(Fonts, SymbolFacesFallBackToTheStandIn) {
    if (!IsSymbolStandInAvailable())
        GTEST_SKIP() << "the stand-in symbol font is not installed";
    struct SCase {
        const char* face;
        char32_t base;
    };
    for (const SCase& c :
         {SCase{"Webdings", kWebdingsStandInBase}, SCase{"Wingdings", kWingdingsStandInBase}}) {
        if (IsTrueTypeFamilyInstalled(c.face))
            continue;
        SCOPED_TRACE(c.face);
        SFontInDC symbol(MakeLogFont(c.face, -48));
        SFontInDC symbola(MakeLogFont("Symbola", -48));
        const auto viaSlot = symbol.Outline(0xF041);
        // The Unicode symbol of the slot's block, read from the stand-in with its UTF-16 pair
        // collapsed to one code point.
        SGlyphOutline direct;
        ASSERT_TRUE(symbola->GetGlyphOutline(UINT(c.base + 0x41), nullptr, &direct));
        ASSERT_FALSE(viaSlot.entries.empty());
        ASSERT_EQ(viaSlot.entries.size(), direct.entries.size());
        EXPECT_EQ(viaSlot.xMax, direct.xMax);
        EXPECT_EQ(symbol.Outline(0x41).entries.size(), viaSlot.entries.size());
        TEXTMETRIC tm{};
        GetTextMetricsW(symbol.dc.get(), &tm);
        EXPECT_EQ(tm.tmCharSet, SYMBOL_CHARSET);
    }
}

TEST(Fonts, DeletedSelectedFontLeavesNoDanglingFace) {
    DCPtr dc = CreateFontDC();
    {
        FontPtr font = CreateFontIndirect(MakeLogFont("Arial", -20));
        EXPECT_EQ(SelectObject(dc.get(), font.get()), nullptr);
    }
    TEXTMETRIC tm{};
    EXPECT_TRUE(GetTextMetricsW(dc.get(), &tm));
    EXPECT_GT(tm.tmHeight, 0);
}

TEST(Fonts, ScreenDCHookReplacesTheDefault) {
    int made = 0;
    SetScreenDCHook([&] {
        ++made;
        return CreateFontDC();
    });
    EXPECT_NE(GetScreenDC(), nullptr);
    EXPECT_EQ(made, 1);
    SetScreenDCHook({});
    EXPECT_NE(GetScreenDC(), nullptr);
    EXPECT_EQ(made, 1);
}

TEST(Fonts, FaceNamesCutWithinTheLogFont) {
    LOGFONT lf{};
    SetFaceName(lf, std::string(40, 'x'));
    EXPECT_EQ(GetFaceName(lf), std::string(31, 'x'));
    // A surrogate pair is never split at the limit.
    SetFaceName(lf, std::string(30, 'x') + "\xF0\x9F\x8C\x81");
    EXPECT_EQ(GetFaceName(lf), std::string(30, 'x'));
    LOGFONT copy{};
    SetFaceName(copy, "Arial");
    EXPECT_EQ(GetFaceName(copy), "Arial");
    EXPECT_EQ(copy.lfFaceName[5], u'\0');
}

// The rich edit's format keeps 31 bytes of UTF-8 and never the start of a character alone.
TEST(Fonts, FaceNamesCutWithinTheCharFormat) {
    struct SCase {
        std::string face;
        std::string kept;
    };
    const std::string x30(30, 'x');
    const SCase cases[] = {
        {"Arial", "Arial"},
        {std::string(31, 'x'), std::string(31, 'x')},
        {std::string(40, 'x'), std::string(31, 'x')},
        {x30 + "\xC3\xA9", x30},                             // two bytes at 31 and 32
        {"x" + x30 + "\xC3\xA9", "x" + x30},                 // starts at the 32nd byte
        {x30.substr(2) + "\xF0\x9F\x8C\x81", x30.substr(2)}, // four bytes at 29..32
        {"Caf\xC3\xA9", "Caf\xC3\xA9"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.face);
        CHARFORMAT2 cf;
        std::fill(std::begin(cf.szFaceName), std::end(cf.szFaceName), 'y');
        SetFaceName(cf, c.face);
        EXPECT_EQ(GetFaceName(cf), c.kept);
        EXPECT_EQ(cf.szFaceName[31], '\0');
    }
    // A name that fills the field without a terminator is read to its end.
    CHARFORMAT2 full;
    std::fill(std::begin(full.szFaceName), std::end(full.szFaceName), 'z');
    EXPECT_EQ(GetFaceName(full), std::string(32, 'z'));
}

TEST(Utf16, ConversionsReplaceMalformedInput) {
    struct SCase {
        std::string utf8;
        std::u16string utf16;
    };
    const SCase cases[] = {
        {"Text", u"Text"},
        {"\xC3\xA9", u"\u00E9"},
        {"\xE2\x82\xAC", u"\u20AC"},
        {"\xF0\x9F\x8C\x81", u"\U0001F301"},
        {"a\xFF"
         "b",
         u"a\uFFFD"
         "b"},
        {"\xE2\x82", u"\uFFFD\uFFFD"},
        {"\xC0\x80", u"\uFFFD\uFFFD"},           // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"}, // encoded surrogate
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
    }
    EXPECT_EQ(Utf16ToUtf8(u"\U0001F301\u00E9"), "\xF0\x9F\x8C\x81\xC3\xA9");
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
    EXPECT_TRUE(IsValidUtf8("\xC3\xA9\xEF\xBF\xBD"));
    EXPECT_FALSE(IsValidUtf8("\xE9"));
}
