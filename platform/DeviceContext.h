// The device context (HDC): a font selected into it, text measured and glyphs read through it,
// at a fixed 96 dpi. This header is the whole interface: the class is abstract and the calls
// below are inline, so a library that is handed a device context (the glyph lookup) reaches
// the font through its virtual functions and needs none of the platform's code.
#pragma once

#include "platform/FontTypes.h"

#include <memory>

class CDeviceContext {
public:
    CDeviceContext() = default;
    CDeviceContext(const CDeviceContext&) = delete;
    CDeviceContext& operator=(const CDeviceContext&) = delete;
    virtual ~CDeviceContext() = default;

    // Selects the font (not owned; it must outlive its selection) and returns the one selected
    // before, null for the default font. Null selects the default font.
    virtual HFONT SelectFont(HFONT font) = 0;

    // Raw sfnt data of the selected font: `size` bytes of table `table` (MakeFontTableTag;
    // 0 for the whole font file) from `offset` into `buffer`. Returns the number of bytes
    // copied (fewer at the table's end); with a null buffer or a size of 0, the number of
    // bytes from offset to the table's end. GDI_ERROR when the font has no such table or the
    // offset lies beyond it.
    virtual DWORD GetFontData(DWORD table, DWORD offset, void* buffer, DWORD size) = 0;

    // Width of the text as the sum of its characters' whole-pixel advances (no kerning), and
    // the font's cell height.
    virtual BOOL GetTextExtent(const WCHAR* text, int count, SIZE* size) = 0;
    virtual BOOL GetTextMetrics(TEXTMETRIC* tm) = 0;

    // The contours and metrics of the glyph of a character code (UTF-16 unit; symbol fonts
    // also take 0xF000 + n). A character the font lacks gives its missing-glyph outline.
    virtual BOOL GetGlyphOutline(UINT code, GLYPHMETRICS* gm, SGlyphOutline* outline) = 0;
    // Whether the font has a glyph of its own for the code (not its missing-glyph outline).
    virtual BOOL HasGlyph(UINT code) { return TRUE; }

    // The pair kerning of two character codes in whole pixels (0 when the font has none).
    virtual LONG GetPairKerning(UINT first, UINT second) = 0;

    int GetDeviceCaps(int index) const {
        return index == LOGPIXELSX || index == LOGPIXELSY ? kFixedLogPixels : 0;
    }
};

using DCPtr = std::unique_ptr<CDeviceContext>;

inline HFONT SelectObject(HDC dc, HFONT font) {
    return dc ? dc->SelectFont(font) : nullptr;
}
inline DWORD GetFontData(HDC dc, DWORD table, DWORD offset, void* buffer, DWORD size) {
    return dc ? dc->GetFontData(table, offset, buffer, size) : GDI_ERROR;
}
inline BOOL GetTextExtentPoint32W(HDC dc, const WCHAR* text, int count, SIZE* size) {
    return dc && size ? dc->GetTextExtent(text, count, size) : FALSE;
}
inline BOOL GetTextMetricsW(HDC dc, TEXTMETRIC* tm) {
    return dc && tm ? dc->GetTextMetrics(tm) : FALSE;
}
inline int GetDeviceCaps(HDC dc, int index) {
    return dc ? dc->GetDeviceCaps(index) : 0;
}
