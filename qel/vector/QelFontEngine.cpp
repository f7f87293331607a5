/*
 * Reads glyph outlines and kerning through a device context that holds the engine's font from
 * construction to destruction. The shorter Glyph2Path forwards to the one with metrics, which
 * fetches the outline, flips its y axis, maps each point by the matrix and appends the matching
 * path command.
 */
#include "qel/vector/QelVectorRender.h"

namespace QelVecLib {

CQelFontEngineBase::CQelFontEngineBase(HDC hdc, const LOGFONT& lf)
    : m_hdc(hdc), m_font(CreateFontIndirect(lf)) {
    m_oldFont = SelectObject(m_hdc, m_font.get());
}

CQelFontEngineBase::~CQelFontEngineBase() {
    // Runs before the member m_font is destroyed, so the context has its earlier font back by the
    // time the engine's font is released.
    SelectObject(m_hdc, m_oldFont);
}

BOOL CQelFontEngineBase::Glyph2Path(UINT code, const CQelTransMatrix& matrix, CQelPathStorage& path,
                                    BOOL bAtOrigin) {
    return Glyph2Path(code, matrix, path, nullptr, bAtOrigin);
}

BOOL CQelFontEngineBase::Glyph2Path(UINT code, const CQelTransMatrix& matrix, CQelPathStorage& path,
                                    GLYPHMETRICS* gm, BOOL bAtOrigin) {
    if (!m_hdc)
        return FALSE;
    SGlyphOutline outline;
    if (!m_hdc->GetGlyphOutline(code, gm, &outline))
        return FALSE;
    // Glyph space has y up from the baseline; paths have y down.
    const double dx = bAtOrigin ? -outline.xMin : 0;
    // The shift is applied before the matrix. With xMin 2 and yMax 10, the glyph point (2, 10)
    // becomes (0, 0) and (5, -3) becomes (3, 13).
    const double dy = bAtOrigin ? outline.yMax : 0;
    const auto& e = outline.entries;
    const auto at = [&](size_t i, double& x, double& y) {
        x = e[i].x + dx;
        y = dy - e[i].y;
        matrix.transform(&x, &y);
    };
    double x = 0, y = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    for (size_t i = 0; i < e.size(); ++i) {
        switch (e[i].cmd) {
        case SGlyphOutline::MoveTo:
            at(i, x, y);
            path.move_to(x, y);
            break;
        case SGlyphOutline::LineTo:
            at(i, x, y);
            path.line_to(x, y);
            break;
        case SGlyphOutline::Conic:
            // A conic uses two entries, control point then end point, and ++i steps over the
            // second so the loop does not read it again. One cut short by the end of the list is
            // dropped.
            if (i + 1 < e.size()) {
                at(i, x, y);
                at(++i, x2, y2);
                path.curve3(x, y, x2, y2);
            }
            break;
        case SGlyphOutline::Cubic:
            if (i + 2 < e.size()) {
                at(i, x, y);
                at(++i, x2, y2);
                at(++i, x3, y3);
                path.curve4(x, y, x2, y2, x3, y3);
            }
            break;
        case SGlyphOutline::Close:
            path.close_polygon();
            break;
        }
    }
    return TRUE;
}

BOOL CQelFontEngineBase::AddKerning(UINT first, UINT second, double* x, double* y) {
    if (!m_hdc || !x || !y)
        return FALSE;
    const LONG kern = m_hdc->GetPairKerning(first, second);
    *x += kern;
    return kern != 0;
}

} // namespace QelVecLib
