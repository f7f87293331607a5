// The device context of this platform: measures and draws text with the installed fonts
// through FreeType, at the fixed 96 dpi.
#pragma once

#include "platform/DeviceContext.h"
#include "platform/Fonts.h"

class CFontDC : public CDeviceContext {
public:
    CFontDC();
    ~CFontDC() override;

    HFONT SelectFont(HFONT font) override;
    DWORD GetFontData(DWORD table, DWORD offset, void* buffer, DWORD size) override;
    BOOL GetTextExtent(const WCHAR* text, int count, SIZE* size) override;
    BOOL GetTextMetrics(TEXTMETRIC* tm) override;
    BOOL GetGlyphOutline(UINT code, GLYPHMETRICS* gm, SGlyphOutline* outline) override;
    BOOL HasGlyph(UINT code) override;
    LONG GetPairKerning(UINT first, UINT second) override;

private:
    // The selected font's face, or the default font's (made on first use).
    const CFontFace* Face();

    HFONT m_selected = nullptr;
    // Kept while selected, so a font deleted before it is deselected cannot leave a dangling
    // face behind.
    std::shared_ptr<CFontFace> m_face;
    FontPtr m_default;
};
