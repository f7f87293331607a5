/*
 * Serves the metrics, outlines, advances, kerning and raw tables of one face at one pixel size.
 * Open works out a scale from font units to pixels once; the queries then read unscaled values
 * from FreeType and multiply them by it. The FT_Face may be shared with CFontFace objects of other
 * sizes, so no size is set on it, and its glyph slot is used under the shared lock. That mutex is
 * not recursive: public methods that touch the face take it first, and the Impl helpers expect it
 * held.
 */
#include "platform/FontFace.h"

#include "platform/FaceCache.h"
#include "platform/FreeTypeLib.h"

#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

namespace {

// Pixels per em: a text larger than this has no use on a banner, and the bound keeps every
// metric far inside 32 bits.
constexpr double kMaxEmPixels = 65536;
// What a LOGFONT with height 0 asks for: the default size of 12 points at 96 dpi.
constexpr double kDefaultEmPixels = 16;
// Shear of a synthetic italic, as FreeType's oblique.
constexpr double kObliqueShear = 0.2126;

// Rounds halves away from zero (-2.5 gives -3) and turns NaN into 0. The limits are tested before
// the cast because casting a double outside LONG's range is undefined.
LONG RoundToLong(double v) {
    if (!(v == v))
        return 0;
    v = std::round(v);
    if (v >= static_cast<double>(std::numeric_limits<LONG>::max()))
        return std::numeric_limits<LONG>::max();
    if (v <= static_cast<double>(std::numeric_limits<LONG>::min()))
        return std::numeric_limits<LONG>::min();
    return static_cast<LONG>(v);
}

SHORT ClampToShort(LONG v) {
    return static_cast<SHORT>(
        std::clamp<LONG>(v, std::numeric_limits<SHORT>::min(), std::numeric_limits<SHORT>::max()));
}

// Collects FreeType's outline callbacks as entries in pixels. A quadratic curve takes two entries
// and a cubic three, control points first and the end point last. Each callback returns 0, since
// another value would stop the decomposition.
struct SDecomposer {
    SGlyphOutline* out;
    double scale;
    bool open = false;

    void Add(const FT_Vector* p, SGlyphOutline::Command cmd) {
        out->entries.push_back({p->x * scale, p->y * scale, cmd});
    }
    // FreeType does not announce the end of a contour, so the next MoveTo closes the one before
    // it, and the caller closes the last.
    void Close() {
        if (open)
            out->entries.push_back({0, 0, SGlyphOutline::Close});
        open = false;
    }

    static int MoveTo(const FT_Vector* to, void* user) {
        auto* self = static_cast<SDecomposer*>(user);
        self->Close();
        self->Add(to, SGlyphOutline::MoveTo);
        self->open = true;
        return 0;
    }
    static int LineTo(const FT_Vector* to, void* user) {
        static_cast<SDecomposer*>(user)->Add(to, SGlyphOutline::LineTo);
        return 0;
    }
    static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
        auto* self = static_cast<SDecomposer*>(user);
        self->Add(control, SGlyphOutline::Conic);
        self->Add(to, SGlyphOutline::Conic);
        return 0;
    }
    static int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
        auto* self = static_cast<SDecomposer*>(user);
        self->Add(c1, SGlyphOutline::Cubic);
        self->Add(c2, SGlyphOutline::Cubic);
        self->Add(to, SGlyphOutline::Cubic);
        return 0;
    }
};

} // namespace

struct CFontFace::Impl {
    SFontSource source;
    LOGFONT lf{};
    std::shared_ptr<SSharedFace> shared;
    FT_Face face = nullptr; // shared->face, used under shared->lock
    bool symbolMap = false;
    double emPixels = kDefaultEmPixels;
    double scale = 0;       // pixels per font unit
    long winAscent = 0;     // font units
    long winDescent = 0;    // font units
    long emboldenUnits = 0; // synthetic bold: extra width in font units
    bool italic = false;

    std::unique_lock<std::mutex> Lock() const { return std::unique_lock(shared->lock); }

    FT_UInt GlyphIndex(UINT code) const {
        if (source.symbolBase) {
            const bool symbolCode =
                (code >= 0xF020 && code <= 0xF0FF) || (code >= 0x20 && code <= 0xFF);
            return symbolCode ? FT_Get_Char_Index(face, source.symbolBase + (code & 0xFF)) : 0;
        }
        FT_UInt glyph = FT_Get_Char_Index(face, code);
        if (!glyph && symbolMap) {
            // A symbol font answers both for n and for 0xF000 + n.
            if (code < 0x100)
                glyph = FT_Get_Char_Index(face, 0xF000 | code);
            else if ((code & 0xFF00) == 0xF000)
                glyph = FT_Get_Char_Index(face, code & 0xFF);
        }
        return glyph;
    }

    // FT_LOAD_NO_SCALE makes the result font units rather than 16.16 pixels. An unreadable advance
    // counts as 0, without the synthetic bold width.
    long AdvanceUnits(FT_UInt glyph) const {
        FT_Fixed advance = 0;
        if (FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance) != 0)
            return 0;
        return static_cast<long>(advance) + emboldenUnits;
    }
};

CFontFace::CFontFace(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
CFontFace::~CFontFace() = default;

std::shared_ptr<CFontFace> CFontFace::Open(const SFontSource& source, const LOGFONT& lf) {
    std::shared_ptr<SSharedFace> shared = GetSharedFace(source);
    if (!shared)
        return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->source = source;
    impl->lf = lf;
    impl->shared = std::move(shared);
    impl->face = impl->shared->face;
    impl->symbolMap = impl->shared->symbolMap;
    FT_Face face = impl->face;
    const auto guard = impl->Lock();
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // FreeType marks an absent OS/2 table with version 0xFFFF. Without usable Windows heights the
    // ascender and descender serve; the descender is negative below the baseline, so its sign is
    // turned.
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        impl->winAscent = os2->usWinAscent;
        impl->winDescent = os2->usWinDescent;
    } else {
        impl->winAscent = face->ascender;
        impl->winDescent = -face->descender;
    }
    const double units = face->units_per_EM;
    const long cellUnits = impl->winAscent + impl->winDescent;
    // A negative lfHeight is the em height itself, a positive one the cell height, ascent plus
    // descent. With 2048 units per em and a cell of 2288 units, lfHeight 20 gives 20 * 2048 / 2288
    // = 17.9, rounded to an em of 18 pixels. Height 0 keeps the default.
    double em = kDefaultEmPixels;
    if (lf.lfHeight < 0)
        em = -static_cast<double>(lf.lfHeight);
    else if (lf.lfHeight > 0 && cellUnits > 0)
        em = std::max(1.0, std::round(lf.lfHeight * units / cellUnits));
    impl->emPixels = std::min(em, kMaxEmPixels);
    impl->scale = impl->emPixels / units;
    // At 2048 units per em this is 85 units. The minimum of 1 matters because GetGlyphOutline
    // takes 0 to mean no emboldening.
    if (source.syntheticBold)
        impl->emboldenUnits = std::max<long>(1, face->units_per_EM / 24);
    impl->italic = source.syntheticItalic || (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    return std::shared_ptr<CFontFace>(new CFontFace(std::move(impl)));
}

double CFontFace::GetEmPixels() const {
    return m_impl->emPixels;
}

// Reversing the tag's bytes turns 0x70616D63 into 0x636D6170, "cmap". A null buffer or zero size
// asks for the number of bytes from offset to the table's end; an offset past the end is an error,
// one exactly at the end gives 0.
DWORD CFontFace::GetFontData(DWORD table, DWORD offset, void* buffer, DWORD size) const {
    const auto guard = m_impl->Lock();
    FT_Face face = m_impl->face;
    if (!FT_IS_SFNT(face))
        return GDI_ERROR;
    // GetFontData names a table with its first character in the lowest byte; FreeType with
    // its first character in the highest.
    const FT_ULong tag = ((table & 0xFFu) << 24) | ((table & 0xFF00u) << 8) |
                         ((table >> 8) & 0xFF00u) | (table >> 24);
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0 || offset > length)
        return GDI_ERROR;
    const FT_ULong available = length - offset;
    if (!buffer || size == 0)
        return static_cast<DWORD>(available);
    FT_ULong count = std::min<FT_ULong>(size, available);
    // FreeType takes a length of 0 as a question for the table's size, so an empty read has to be
    // answered before the call.
    if (count == 0)
        return 0;
    if (FT_Load_Sfnt_Table(face, tag, offset, static_cast<FT_Byte*>(buffer), &count) != 0)
        return GDI_ERROR;
    return static_cast<DWORD>(count);
}

void CFontFace::GetTextMetrics(TEXTMETRIC* tm) const {
    const auto guard = m_impl->Lock();
    const Impl& f = *m_impl;
    FT_Face face = f.face;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    const bool hasOs2 = os2 && os2->version != 0xFFFF;
    *tm = TEXTMETRIC{};
    tm->tmAscent = RoundToLong(f.winAscent * f.scale);
    tm->tmDescent = RoundToLong(f.winDescent * f.scale);
    tm->tmHeight = tm->tmAscent + tm->tmDescent;
    tm->tmInternalLeading = std::max<LONG>(0, tm->tmHeight - RoundToLong(f.emPixels));
    if (hhea) {
        // The line gap less what the Windows cell already adds over the hhea heights. With a gap
        // of 67, a cell of 2288 and hhea heights of 1854 and -434, extra is 67 - (2288 - 2288) =
        // 67 units, 1 pixel at an em of 18. A negative rest becomes 0.
        const double extra =
            hhea->Line_Gap - ((f.winAscent + f.winDescent) - (hhea->Ascender - hhea->Descender));
        tm->tmExternalLeading = std::max<LONG>(0, RoundToLong(extra * f.scale));
    }
    tm->tmAveCharWidth = RoundToLong(
        (hasOs2 && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : face->max_advance_width / 2.0) *
        f.scale);
    tm->tmMaxCharWidth = RoundToLong((face->max_advance_width + f.emboldenUnits) * f.scale);
    if (f.source.syntheticBold)
        tm->tmWeight = FW_BOLD;
    else if (hasOs2 && os2->usWeightClass > 0)
        tm->tmWeight = os2->usWeightClass;
    else
        tm->tmWeight = (face->style_flags & FT_STYLE_FLAG_BOLD) ? FW_BOLD : FW_NORMAL;
    tm->tmDigitizedAspectX = kFixedLogPixels;
    tm->tmDigitizedAspectY = kFixedLogPixels;
    tm->tmFirstChar = hasOs2 ? os2->usFirstCharIndex : 0x20;
    tm->tmLastChar = hasOs2 ? os2->usLastCharIndex : 0xFFFF;
    tm->tmDefaultChar = 0x1F;
    tm->tmBreakChar = 0x20;
    tm->tmItalic = f.italic ? 1 : 0;
    tm->tmUnderlined = f.lf.lfUnderline ? 1 : 0;
    tm->tmStruckOut = f.lf.lfStrikeOut ? 1 : 0;
    // Despite its name, TMPF_FIXED_PITCH is set for a variable-pitch font, hence the inverted
    // test.
    tm->tmPitchAndFamily =
        TMPF_VECTOR | TMPF_TRUETYPE | (FT_IS_FIXED_WIDTH(face) ? 0 : TMPF_FIXED_PITCH);
    const bool symbol = f.symbolMap || f.source.symbolBase != 0;
    tm->tmCharSet = symbol ? SYMBOL_CHARSET
                           : (f.lf.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : f.lf.lfCharSet);
}

LONG CFontFace::GetAdvance(UINT code) const {
    const auto guard = m_impl->Lock();
    return RoundToLong(m_impl->AdvanceUnits(m_impl->GlyphIndex(code)) * m_impl->scale);
}

BOOL CFontFace::HasGlyph(UINT code) const {
    const auto guard = m_impl->Lock();
    return m_impl->GlyphIndex(code) != 0;
}

// A code without a glyph draws the missing glyph rather than failing. gm and outline may each be
// null, and neither is written when FALSE is returned.
BOOL CFontFace::GetGlyphOutline(UINT code, GLYPHMETRICS* gm, SGlyphOutline* outline) const {
    const auto guard = m_impl->Lock();
    const Impl& f = *m_impl;
    FT_Face face = f.face;
    const FT_UInt glyph = f.GlyphIndex(code);
    if (FT_Load_Glyph(face, glyph,
                      FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING |
                          FT_LOAD_IGNORE_TRANSFORM) != 0)
        return FALSE;
    FT_GlyphSlot slot = face->glyph;
    SGlyphOutline result;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE && slot->outline.n_points > 0) {
        FT_Outline& shape = slot->outline;
        if (f.emboldenUnits)
            FT_Outline_EmboldenXY(&shape, f.emboldenUnits, f.emboldenUnits);
        if (f.source.syntheticItalic) {
            // Moves each point right by 0.2126 of its height: one 1000 units above the baseline
            // shifts by about 213, one on the baseline stays.
            FT_Matrix shear{0x10000, static_cast<FT_Fixed>(kObliqueShear * 0x10000), 0, 0x10000};
            FT_Outline_Transform(&shape, &shear);
        }
        SDecomposer decomposer{&result, f.scale};
        const FT_Outline_Funcs funcs{&SDecomposer::MoveTo,
                                     &SDecomposer::LineTo,
                                     &SDecomposer::ConicTo,
                                     &SDecomposer::CubicTo,
                                     0,
                                     0};
        if (FT_Outline_Decompose(&shape, &funcs, &decomposer) != 0)
            return FALSE;
        decomposer.Close();
        FT_BBox box;
        // The control box covers curve control points too, so it can exceed the visible shape.
        // Taken after emboldening and shearing, it includes both.
        FT_Outline_Get_CBox(&shape, &box);
        result.xMin = box.xMin * f.scale;
        result.yMin = box.yMin * f.scale;
        result.xMax = box.xMax * f.scale;
        result.yMax = box.yMax * f.scale;
    }
    if (gm) {
        *gm = GLYPHMETRICS{};
        if (result.entries.empty()) {
            // As the Windows font engine reports a blank glyph.
            gm->gmBlackBoxX = gm->gmBlackBoxY = 1;
        } else {
            // Rounded outward so the box holds the whole shape: 1.2 to 7.6 becomes 1 to 8, a width
            // of 7.
            const LONG x0 = RoundToLong(std::floor(result.xMin));
            const LONG x1 = RoundToLong(std::ceil(result.xMax));
            const LONG y0 = RoundToLong(std::floor(result.yMin));
            const LONG y1 = RoundToLong(std::ceil(result.yMax));
            gm->gmBlackBoxX = static_cast<UINT>(std::max<LONG>(1, x1 - x0));
            gm->gmBlackBoxY = static_cast<UINT>(std::max<LONG>(1, y1 - y0));
            gm->gmptGlyphOrigin = {x0, y1};
        }
        // An em may reach 65536 pixels, more than a SHORT holds, so a wide advance is clamped
        // rather than wrapped.
        gm->gmCellIncX = ClampToShort(RoundToLong(f.AdvanceUnits(glyph) * f.scale));
        gm->gmCellIncY = 0;
    }
    if (outline)
        *outline = std::move(result);
    return TRUE;
}

// Kerning comes in font units: -152 units at 16 pixels per 2048-unit em is -1.19, so -1. A failed
// lookup gives 0.
LONG CFontFace::GetPairKerning(UINT first, UINT second) const {
    const auto guard = m_impl->Lock();
    FT_Face face = m_impl->face;
    if (!FT_HAS_KERNING(face))
        return 0;
    FT_Vector kern{0, 0};
    if (FT_Get_Kerning(face, m_impl->GlyphIndex(first), m_impl->GlyphIndex(second),
                       FT_KERNING_UNSCALED, &kern) != 0)
        return 0;
    return RoundToLong(kern.x * m_impl->scale);
}
