/*
 * Answers text and glyph queries for the selected font by passing them to its CFontFace. Each
 * query first asks Face() for the face, then fails with its own value (GDI_ERROR, FALSE or 0) when
 * there is none. SelectFont sets the handle and the held face together, and Face() relies on the
 * two matching.
 */
#include "platform/FontDC.h"

#include "platform/FontFace.h"

#include <algorithm>
#include <limits>

CFontDC::CFontDC() = default;
CFontDC::~CFontDC() = default;

HFONT CFontDC::SelectFont(HFONT font) {
    HFONT previous = m_selected;
    m_selected = font;
    m_face = font ? font->GetFace() : nullptr;
    return previous;
}

// A selected font whose GetFace gave null yields null here; the default font serves only when
// nothing is selected.
const CFontFace* CFontDC::Face() {
    if (m_selected)
        return m_face.get();
    if (!m_default) {
        // The default font of a fresh device context: the system's sans serif face.
        LOGFONT lf{};
        lf.lfWeight = FW_NORMAL;
        m_default = CreateFontIndirect(lf);
    }
    return m_default->GetFace().get();
}

DWORD CFontDC::GetFontData(DWORD table, DWORD offset, void* buffer, DWORD size) {
    const CFontFace* face = Face();
    return face ? face->GetFontData(table, offset, buffer, size) : GDI_ERROR;
}

// Sums whole-pixel advances, one per WCHAR, without kerning; empty text gives width 0 and the
// height of a line.
BOOL CFontDC::GetTextExtent(const WCHAR* text, int count, SIZE* size) {
    const CFontFace* face = Face();
    if (!face || !size || count < 0 || (count > 0 && !text))
        return FALSE;
    TEXTMETRIC tm;
    face->GetTextMetrics(&tm);
    long long width = 0;
    for (int i = 0; i < count; ++i)
        width += face->GetAdvance(text[i]);
    size->cx = static_cast<LONG>(std::clamp<long long>(width, std::numeric_limits<LONG>::min(),
                                                       std::numeric_limits<LONG>::max()));
    size->cy = tm.tmHeight;
    return TRUE;
}

BOOL CFontDC::GetTextMetrics(TEXTMETRIC* tm) {
    const CFontFace* face = Face();
    if (!face || !tm)
        return FALSE;
    face->GetTextMetrics(tm);
    return TRUE;
}

BOOL CFontDC::GetGlyphOutline(UINT code, GLYPHMETRICS* gm, SGlyphOutline* outline) {
    const CFontFace* face = Face();
    return face ? face->GetGlyphOutline(code, gm, outline) : FALSE;
}

BOOL CFontDC::HasGlyph(UINT code) {
    const CFontFace* face = Face();
    return face && face->HasGlyph(code);
}

LONG CFontDC::GetPairKerning(UINT first, UINT second) {
    const CFontFace* face = Face();
    return face ? face->GetPairKerning(first, second) : 0;
}
