// Builds small TrueType fonts inside the tests: cmap subtables of formats 4 and 12 (for the
// glyph lookup), and whole fonts with a few polygon glyphs, a symbol or Unicode cmap and a kern
// pair (for the font layer, the font engine, symbols and text). Header-only, shared by the test
// folders.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testfont {

using Bytes = std::vector<uint8_t>;

// TrueType data is big-endian, so the high byte goes first. Only the low 16 bits are kept: 0x12345
// is written as 23 45. Callers rely on this to store negative values, which they cast to uint16_t
// beforehand.
inline void Put16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v >> 8));
    b.push_back(static_cast<uint8_t>(v));
}
inline void Put32(Bytes& b, uint32_t v) {
    Put16(b, v >> 16);
    Put16(b, v & 0xFFFF);
}
// Overwrites two bytes that must already exist, for fields whose value is known only after later
// data has been appended. There is no bounds check.
inline void Set16(Bytes& b, size_t at, uint32_t v) {
    b[at] = static_cast<uint8_t>(v >> 8);
    b[at + 1] = static_cast<uint8_t>(v);
}

// One format-4 segment: start..end, with idDelta, and with a glyph array (idRangeOffset != 0)
// when `glyphs` is not empty (one entry per code of the segment).
struct SSegment {
    uint16_t start;
    uint16_t end;
    // Added to the character code modulo 65536 to give the glyph when `glyphs` is empty. With a
    // glyph array, readers add it to the nonzero entry they find there.
    int16_t delta;
    std::vector<uint16_t> glyphs;
};

// A format-4 subtable of the segments as given (the caller adds the final 0xFFFF segment).
inline Bytes Format4(const std::vector<SSegment>& segs) {
    // Needs at least one segment, in ascending order of end code, because readers search the end
    // codes in order; nothing is sorted here.
    const size_t n = segs.size();
    Bytes b;
    Put16(b, 4);
    Put16(b, 0); // length, set below
    Put16(b, 0); // language
    Put16(b, static_cast<uint32_t>(2 * n));
    // The largest power of two not above n, and its exponent, fill the binary search fields. With
    // three segments range is 2 and selector is 1, so the fields below hold 4, 1 and 2.
    uint32_t range = 1, selector = 0;
    while (range * 2 <= n) {
        range *= 2;
        ++selector;
    }
    Put16(b, 2 * range);
    Put16(b, selector);
    Put16(b, static_cast<uint32_t>(2 * n - 2 * range));
    for (const SSegment& s : segs)
        Put16(b, s.end);
    Put16(b, 0); // reservedPad
    for (const SSegment& s : segs)
        Put16(b, s.start);
    for (const SSegment& s : segs)
        Put16(b, static_cast<uint16_t>(s.delta));
    // idRangeOffset[i] counts bytes from itself to the segment's first glyph-array entry.
    size_t arrayWords = 0;
    // From entry i to the end of this array is 2 * (n - i) bytes, and the glyph arrays of earlier
    // segments follow there. With three segments, if only the middle one has an array, its offset
    // is 2 * (3 - 1) + 0 = 4. Zero tells the reader to use the delta alone.
    for (size_t i = 0; i < n; ++i) {
        if (segs[i].glyphs.empty())
            Put16(b, 0);
        else
            Put16(b, static_cast<uint32_t>(2 * (n - i) + 2 * arrayWords));
        arrayWords += segs[i].glyphs.size();
    }
    for (const SSegment& s : segs)
        for (uint16_t g : s.glyphs)
            Put16(b, g);
    // The length covers the whole subtable, so it can be filled in only now. The field has 16
    // bits, which limits the subtable to 65535 bytes.
    Set16(b, 2, static_cast<uint32_t>(b.size()));
    return b;
}

// The usual last segment of a format-4 subtable.
inline SSegment EndSegment() {
    // 0xFFFF + 1 wraps to 0, so the closing segment maps its single code to the missing glyph.
    return {0xFFFF, 0xFFFF, 1, {}};
}

// Codes start..end, both inclusive, map to consecutive glyphs beginning at `glyph`: start + 2
// gives glyph + 2.
struct SGroup {
    uint32_t start;
    uint32_t end;
    uint32_t glyph;
};
inline Bytes Format12(const std::vector<SGroup>& groups) {
    Bytes b;
    Put16(b, 12);
    Put16(b, 0);
    // The length counts the 16-byte header plus 12 bytes for each group, and unlike format 4 it is
    // a 32-bit field.
    Put32(b, static_cast<uint32_t>(16 + 12 * groups.size()));
    Put32(b, 0);
    Put32(b, static_cast<uint32_t>(groups.size()));
    for (const SGroup& g : groups) {
        Put32(b, g.start);
        Put32(b, g.end);
        Put32(b, g.glyph);
    }
    return b;
}

struct SEncoding {
    uint16_t platform;
    uint16_t encoding;
    Bytes subtable;
};
// A cmap table with the records in the order given.
inline Bytes Cmap(const std::vector<SEncoding>& encodings) {
    Bytes b;
    Put16(b, 0);
    Put16(b, static_cast<uint32_t>(encodings.size()));
    // Offsets count from the start of the cmap table. The 4-byte header and the 8-byte records
    // come first, so a lone subtable begins at 12. Subtables must be appended in the same order as
    // their records for these offsets to hold.
    uint32_t offset = static_cast<uint32_t>(4 + 8 * encodings.size());
    for (const SEncoding& e : encodings) {
        Put16(b, e.platform);
        Put16(b, e.encoding);
        Put32(b, offset);
        offset += static_cast<uint32_t>(e.subtable.size());
    }
    for (const SEncoding& e : encodings)
        b.insert(b.end(), e.subtable.begin(), e.subtable.end());
    return b;
}

struct SPoint {
    int16_t x;
    int16_t y;
    // False marks the control point of a quadratic curve, which the outline bends towards without
    // touching.
    bool on = true;
};
struct SGlyph {
    uint16_t advance;
    std::vector<std::vector<SPoint>> contours;
};

struct SFontSpec {
    std::string family = "Vantora Test Symbols";
    bool bold = false;
    uint16_t unitsPerEm = 1000;
    int16_t ascent = 800;
    int16_t descent = 200; // positive, below the baseline
    // The position in this vector is the glyph index used by the cmap and the kerning pairs; index
    // 0 is the missing glyph.
    std::vector<SGlyph> glyphs;
    // A complete cmap table, as Cmap returns it; BuildFont stores the bytes unchanged.
    Bytes cmap;
    std::map<std::pair<uint16_t, uint16_t>, int16_t> kerning; // glyph pair -> value
};

namespace detail {

// Encodes one simple glyph. A glyph without contours yields no bytes, which gives it two equal
// loca offsets and so makes it blank. Each contour must have at least one point, since the end
// index is derived from the point count.
inline Bytes GlyphData(const SGlyph& g) {
    Bytes b;
    if (g.contours.empty())
        return b;
    // The box starts inverted so that the first point sets all four sides. Control points count
    // too: the lens gets a yMax of 600 although its curve peaks at 300.
    int16_t x0 = INT16_MAX, y0 = INT16_MAX, x1 = INT16_MIN, y1 = INT16_MIN;
    for (const auto& c : g.contours)
        for (const SPoint& p : c) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
    Put16(b, static_cast<uint32_t>(g.contours.size()));
    Put16(b, static_cast<uint16_t>(x0));
    Put16(b, static_cast<uint16_t>(y0));
    Put16(b, static_cast<uint16_t>(x1));
    Put16(b, static_cast<uint16_t>(y1));
    uint32_t last = 0;
    for (const auto& c : g.contours) {
        last += static_cast<uint32_t>(c.size());
        // Contours are stored by the index of their last point, counted across the whole glyph:
        // the ring's two squares give 3 and 7.
        Put16(b, last - 1);
    }
    Put16(b, 0); // no instructions
    for (const auto& c : g.contours)
        for (const SPoint& p : c)
            b.push_back(p.on ? 1 : 0);
    // Coordinates are stored as differences from the previous point, all x values before all y
    // values. The flags set no short or repeat bits, so each difference takes two bytes. The
    // running position carries over from one contour to the next and must not be reset between
    // them.
    int16_t px = 0, py = 0;
    for (const auto& c : g.contours)
        for (const SPoint& p : c) {
            Put16(b, static_cast<uint16_t>(static_cast<int16_t>(p.x - px)));
            px = p.x;
        }
    for (const auto& c : g.contours)
        for (const SPoint& p : c) {
            Put16(b, static_cast<uint16_t>(static_cast<int16_t>(p.y - py)));
            py = p.y;
        }
    // Padding keeps the next glyph on a 4-byte boundary.
    while (b.size() % 4)
        b.push_back(0);
    return b;
}

inline void PutName(Bytes& records, Bytes& strings, uint16_t id, const std::string& text) {
    Put16(records, 3);
    Put16(records, 1);
    Put16(records, 0x409);
    Put16(records, id);
    Put16(records, static_cast<uint32_t>(2 * text.size()));
    // The offset is relative to the string area, so it must be taken before the text is appended.
    // Each char becomes one 16-bit unit with a zero high byte, which suits ASCII names.
    Put16(records, static_cast<uint32_t>(strings.size()));
    for (char c : text)
        Put16(strings, static_cast<uint8_t>(c));
}

} // namespace detail

// Assembles each table as a separate byte vector keyed by its tag, then writes the directory and
// the padded tables. Values shared between tables, such as the glyph count, the largest advance
// and the bold state, must agree across them.
inline Bytes BuildFont(const SFontSpec& desc) {
    using namespace detail;
    const uint16_t numGlyphs = static_cast<uint16_t>(desc.glyphs.size());
    std::map<std::string, Bytes> tables;

    Bytes glyf, loca;
    uint16_t maxPoints = 0, maxContours = 0, maxAdvance = 0;
    for (const SGlyph& g : desc.glyphs) {
        Put32(loca, static_cast<uint32_t>(glyf.size()));
        const Bytes data = GlyphData(g);
        glyf.insert(glyf.end(), data.begin(), data.end());
        uint16_t points = 0;
        for (const auto& c : g.contours)
            points += static_cast<uint16_t>(c.size());
        maxPoints = std::max(maxPoints, points);
        maxContours = std::max<uint16_t>(maxContours, static_cast<uint16_t>(g.contours.size()));
        maxAdvance = std::max(maxAdvance, g.advance);
    }
    // loca has one entry more than there are glyphs, so the last glyph has an end too. The
    // standard glyphs give 0, 36, 72, 128, 160, 160, where the equal pair marks the blank.
    Put32(loca, static_cast<uint32_t>(glyf.size()));
    tables["glyf"] = glyf;
    tables["loca"] = loca;

    Bytes head;
    Put32(head, 0x00010000);
    Put32(head, 0x00010000);
    Put32(head, 0);
    Put32(head, 0x5F0F3CF5);
    Put16(head, 0x000B);
    Put16(head, desc.unitsPerEm);
    for (int i = 0; i < 4; ++i)
        Put32(head, 0); // created, modified
    // The font box comes from the em size, ascent and descent, not from the glyph outlines.
    Put16(head, 0);
    Put16(head, static_cast<uint16_t>(-desc.descent));
    Put16(head, desc.unitsPerEm);
    Put16(head, static_cast<uint16_t>(desc.ascent));
    Put16(head, desc.bold ? 1 : 0); // macStyle
    Put16(head, 8);
    Put16(head, 2);
    // Must stay 1 as long as loca is written with Put32.
    Put16(head, 1); // long loca
    Put16(head, 0);
    tables["head"] = head;

    Bytes hhea;
    Put32(hhea, 0x00010000);
    Put16(hhea, static_cast<uint16_t>(desc.ascent));
    Put16(hhea, static_cast<uint16_t>(-desc.descent));
    Put16(hhea, 0);
    Put16(hhea, maxAdvance);
    Put16(hhea, 0);
    Put16(hhea, 0);
    Put16(hhea, desc.unitsPerEm);
    Put16(hhea, 1);
    Put16(hhea, 0);
    Put16(hhea, 0);
    for (int i = 0; i < 4; ++i)
        Put16(hhea, 0);
    Put16(hhea, 0);
    // Equal to the glyph count, so hmtx must hold an advance and bearing pair for every glyph.
    Put16(hhea, numGlyphs);
    tables["hhea"] = hhea;

    // Left side bearings equal each glyph's xMin, as the rasteriser expects.
    Bytes hmtx;
    for (const SGlyph& g : desc.glyphs) {
        // A blank glyph has no points to lower the starting value, so it begins at 0 instead.
        int16_t xMin = g.contours.empty() ? 0 : INT16_MAX;
        for (const auto& c : g.contours)
            for (const SPoint& p : c)
                xMin = std::min(xMin, p.x);
        Put16(hmtx, g.advance);
        Put16(hmtx, static_cast<uint16_t>(xMin));
    }
    tables["hmtx"] = hmtx;

    Bytes maxp;
    Put32(maxp, 0x00010000);
    Put16(maxp, numGlyphs);
    Put16(maxp, maxPoints);
    Put16(maxp, maxContours);
    Put16(maxp, 0);
    Put16(maxp, 0);
    Put16(maxp, 2);
    for (int i = 0; i < 9; ++i)
        Put16(maxp, 0);
    tables["maxp"] = maxp;

    Bytes records, strings;
    const std::string style = desc.bold ? "Bold" : "Regular";
    std::string postscript;
    for (char c : desc.family)
        if (c != ' ')
            postscript += c;
    PutName(records, strings, 1, desc.family);
    PutName(records, strings, 2, style);
    PutName(records, strings, 4, desc.family + " " + style);
    PutName(records, strings, 6, postscript + "-" + style);
    Bytes name;
    Put16(name, 0);
    Put16(name, 4);
    // Strings start after the 6-byte header and four 12-byte records, at 54. Adding a PutName call
    // means changing the count above and this offset together.
    Put16(name, 6 + 12 * 4);
    name.insert(name.end(), records.begin(), records.end());
    name.insert(name.end(), strings.begin(), strings.end());
    tables["name"] = name;

    Bytes os2;
    Put16(os2, 4);
    Put16(os2, maxAdvance / 2);
    Put16(os2, desc.bold ? 700 : 400);
    Put16(os2, 5);
    for (int i = 0; i < 11; ++i)
        Put16(os2, 0); // fsType .. yStrikeoutPosition
    Put16(os2, 0);     // sFamilyClass
    for (int i = 0; i < 10; ++i)
        os2.push_back(0); // panose
    for (int i = 0; i < 4; ++i)
        Put32(os2, 0);
    for (char c : std::string("VTST"))
        os2.push_back(static_cast<uint8_t>(c));
    // The style bit has to match macStyle in head and the weight above.
    Put16(os2, desc.bold ? 0x20 : 0x40);
    Put16(os2, 0x20);
    Put16(os2, 0xF0FF);
    Put16(os2, static_cast<uint16_t>(desc.ascent));
    Put16(os2, static_cast<uint16_t>(-desc.descent));
    Put16(os2, 0);
    Put16(os2, static_cast<uint16_t>(desc.ascent));
    // This descent is a positive distance, unlike the signed one a few fields earlier.
    Put16(os2, static_cast<uint16_t>(desc.descent));
    Put32(os2, 0x80000000u); // symbol code page
    Put32(os2, 0);
    for (int i = 0; i < 5; ++i)
        Put16(os2, 0);
    tables["OS/2"] = os2;

    Bytes post;
    Put32(post, 0x00030000);
    for (int i = 0; i < 7; ++i)
        Put32(post, 0);
    tables["post"] = post;

    tables["cmap"] = desc.cmap;

    // The table is left out altogether when there are no pairs.
    if (!desc.kerning.empty()) {
        Bytes kern;
        Put16(kern, 0);
        Put16(kern, 1);
        Put16(kern, 0);
        Put16(kern, static_cast<uint32_t>(14 + 6 * desc.kerning.size()));
        Put16(kern, 0x0001);
        const uint32_t n = static_cast<uint32_t>(desc.kerning.size());
        uint32_t range = 1, selector = 0;
        while (range * 2 <= n) {
            range *= 2;
            ++selector;
        }
        Put16(kern, n);
        Put16(kern, 6 * range);
        Put16(kern, selector);
        Put16(kern, 6 * (n - range));
        // The map iterates by left glyph, then right glyph, which is the sorted order a binary
        // search over the pairs needs.
        for (const auto& [pair, value] : desc.kerning) {
            Put16(kern, pair.first);
            Put16(kern, pair.second);
            Put16(kern, static_cast<uint16_t>(value));
        }
        tables["kern"] = kern;
    }

    // The table directory, tables sorted by tag (std::map order), each 4-byte aligned.
    Bytes font;
    const uint32_t count = static_cast<uint32_t>(tables.size());
    Put32(font, 0x00010000);
    Put16(font, count);
    uint32_t range = 1, selector = 0;
    while (range * 2 <= count) {
        range *= 2;
        ++selector;
    }
    Put16(font, 16 * range);
    Put16(font, selector);
    Put16(font, 16 * (count - range));
    // Table data begins right after the 12-byte header and the 16-byte records. With kerning there
    // are 11 tables, so the search fields hold 128, 3 and 48 and the first table starts at 188.
    uint32_t offset = 12 + 16 * count;
    for (const auto& [tag, data] : tables) {
        for (char c : tag)
            font.push_back(static_cast<uint8_t>(c));
        uint32_t sum = 0;
        // The checksum adds the table up as big-endian 32-bit words, wrapping on overflow, with
        // missing bytes at the end read as zero.
        for (size_t i = 0; i < data.size(); i += 4) {
            uint32_t word = 0;
            for (size_t k = 0; k < 4; ++k)
                word = (word << 8) | (i + k < data.size() ? data[i + k] : 0);
            sum += word;
        }
        Put32(font, sum);
        Put32(font, offset);
        Put32(font, static_cast<uint32_t>(data.size()));
        // The directory records the unpadded length, while the offset moves on by the size rounded
        // up to 4. The loop below must pad in the same way and visit the map in the same order, or
        // the offsets would point to the wrong data.
        offset += static_cast<uint32_t>((data.size() + 3) & ~size_t(3));
    }
    for (const auto& [tag, data] : tables) {
        font.insert(font.end(), data.begin(), data.end());
        while (font.size() % 4)
            font.push_back(0);
    }
    return font;
}

// Geometry of the standard test font (font units; 1000 units per em, ascent 800, descent 200).
// Glyph 1: square (100, 0)-(600, 500), advance 700. Glyph 2: ring, outer (0, 0)-(400, 400),
// inner (100, 100)-(300, 300), advance 500. Glyph 3: a lens of one conic, (100, 0) to (500, 0)
// bulging through the control (300, 600), advance 600. Glyph 4: blank, advance 250.
// Glyph 0: the missing-glyph box (50, 0)-(450, 700), advance 500. Kerning: (1, 2) = -100.
constexpr uint16_t kSquareGlyph = 1;
constexpr uint16_t kRingGlyph = 2;
constexpr uint16_t kLensGlyph = 3;
constexpr uint16_t kBlankGlyph = 4;

// Outer contours run clockwise and the ring's inner one counterclockwise, so nonzero winding
// leaves the hole empty.
inline std::vector<SGlyph> StandardGlyphs() {
    return {
        {500, {{{50, 0}, {50, 700}, {450, 700}, {450, 0}}}},
        {700, {{{100, 0}, {100, 500}, {600, 500}, {600, 0}}}},
        {500,
         {{{0, 0}, {0, 400}, {400, 400}, {400, 0}},
          {{100, 100}, {300, 100}, {300, 300}, {100, 300}}}},
        {600, {{{100, 0}, {300, 600, false}, {500, 0}}}},
        {250, {}},
    };
}

// A symbol-encoded font: a (3, 0) format-4 cmap mapping 0xF020 blank, 0xF041 square,
// 0xF042 ring, 0xF043 lens.
inline Bytes SymbolFont(const std::string& family = "Vantora Test Symbols", bool bold = false) {
    SFontSpec desc;
    desc.family = family;
    desc.bold = bold;
    desc.glyphs = StandardGlyphs();
    // The deltas rely on 16-bit wrapping: 4 - 0xF020 becomes 4068 as int16_t, and 0xF020 + 4068 =
    // 65540 wraps to glyph 4. The second segment covers three codes with one delta because the
    // square, ring and lens have consecutive indices.
    desc.cmap = Cmap({{3, 0,
                       Format4({{0xF020, 0xF020, int16_t(kBlankGlyph - 0xF020), {}},
                                {0xF041, 0xF043, int16_t(kSquareGlyph - 0xF041), {}},
                                EndSegment()})}});
    desc.kerning = {{{kSquareGlyph, kRingGlyph}, -100}};
    return BuildFont(desc);
}

// The same glyphs on a Unicode (3, 1) cmap: space blank, 'A' square, 'B' ring, 'C' lens.
inline Bytes UnicodeFont(const std::string& family = "Vantora Test Text") {
    SFontSpec desc;
    desc.family = family;
    desc.glyphs = StandardGlyphs();
    // Here the deltas are small negatives: 0x41 - 64 = 1 for the square and 0x43 - 64 = 3 for the
    // lens.
    desc.cmap = Cmap({{3, 1,
                       Format4({{0x20, 0x20, int16_t(kBlankGlyph - 0x20), {}},
                                {0x41, 0x43, int16_t(kSquareGlyph - 0x41), {}},
                                EndSegment()})}});
    // With this pair "AB" measures 700 - 100 + 500 = 1100 units instead of 1200.
    desc.kerning = {{{kSquareGlyph, kRingGlyph}, -100}};
    return BuildFont(desc);
}

} // namespace testfont
