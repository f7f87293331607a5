// One opened font face at the pixel size of a LOGFONT: its metrics, glyph outlines, advances,
// pair kerning and raw tables. Outlines are the font's own curves scaled to pixels, without
// hinting, so every machine lays text out alike.
#pragma once

#include "platform/FontResolver.h"
#include "platform/FontTypes.h"

#include <memory>

class CFontFace {
public:
    // Null when the source cannot be opened as a scalable face.
    static std::shared_ptr<CFontFace> Open(const SFontSource& source, const LOGFONT& lf);
    ~CFontFace();
    CFontFace(const CFontFace&) = delete;
    CFontFace& operator=(const CFontFace&) = delete;

    DWORD GetFontData(DWORD table, DWORD offset, void* buffer, DWORD size) const;
    void GetTextMetrics(TEXTMETRIC* tm) const;
    // Whole-pixel advance of a character code.
    LONG GetAdvance(UINT code) const;
    BOOL GetGlyphOutline(UINT code, GLYPHMETRICS* gm, SGlyphOutline* outline) const;
    // Whether the code maps to a glyph of the face (index 0 is the missing glyph).
    BOOL HasGlyph(UINT code) const;
    LONG GetPairKerning(UINT first, UINT second) const;
    // Pixels per em.
    double GetEmPixels() const;

private:
    struct Impl;
    explicit CFontFace(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};
