// CQelFontEngineBase: glyph outlines and pair kerning of a font, as vector paths. The engine
// creates the font of a LOGFONT, selects it into the device context for its lifetime and reads
// glyphs through it (unhinted, in the device context's pixels, y down).
#pragma once

#include "platform/Fonts.h"
#include "qel/vector/QelVectorRender.h"

namespace QelVecLib {

class CQelFontEngineBase {
public:
    CQelFontEngineBase(HDC hdc, const LOGFONT& lf);
    // Restores the device context's previous font and deletes the engine's.
    ~CQelFontEngineBase();
    CQelFontEngineBase(const CQelFontEngineBase&) = delete;
    CQelFontEngineBase& operator=(const CQelFontEngineBase&) = delete;

    // Appends the closed contours of the glyph of a character code (UTF-16 unit; symbol fonts
    // also 0xF000 + n) mapped by the matrix: move-to, line-to, curve3 and curve4 entries, each
    // contour closed. With bAtOrigin FALSE the glyph stands on its baseline with its origin at
    // (0, 0) (the pen); with TRUE its control box is moved to start at (0, 0), for a glyph
    // placed alone. FALSE without a device context or when the glyph cannot be read.
    BOOL Glyph2Path(UINT code, const CQelTransMatrix& matrix, CQelPathStorage& path,
                    BOOL bAtOrigin);
    // The same, also filling the metrics: gmCellIncX / gmCellIncY are the pen's advance in
    // whole pixels.
    BOOL Glyph2Path(UINT code, const CQelTransMatrix& matrix, CQelPathStorage& path,
                    GLYPHMETRICS* gm, BOOL bAtOrigin = FALSE);
    // Adds the pair kerning of two character codes to the pen; TRUE when the pair has any.
    BOOL AddKerning(UINT first, UINT second, double* x, double* y);

private:
    HDC m_hdc;
    FontPtr m_font;
    HFONT m_oldFont = nullptr;
};

} // namespace QelVecLib
