/*
 * Builds the fonts that draw symbol text, once a caller-supplied test has said which faces can be
 * made. Start-up is expected to run the creation and store the result in the application object,
 * since the accessor only hands out those slots and creates nothing.
 */
#include "model/text/SymbolFonts.h"

#include "model/app/VantoraApp.h"

#include "platform/FontResolver.h"

namespace {

constexpr BYTE kSymbolPitchAndFamily = 0x20;

FontPtr CreateSymbolFont(const char* face) {
    LOGFONT lf{};
    lf.lfHeight = 20;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = SYMBOL_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = kSymbolPitchAndFamily;
    SetFaceName(lf, face);
    return CreateFontIndirect(lf);
}

} // namespace

bool IsSymbolFaceAvailable(const char* face) {
    return IsTrueTypeFamilyInstalled(face) || IsSymbolStandInAvailable();
}

SymbolFontSlots CreateSymbolFonts(const std::function<bool(const char* face)>& available) {
    SymbolFontSlots slots;
    if (available("Webdings"))
        slots[0] = CreateSymbolFont("Webdings");
    // The index looks at slot 0, so a missing Webdings leaves no gap.
    if (available("Wingdings"))
        slots[slots[0] ? 1 : 0] = CreateSymbolFont("Wingdings");
    return slots;
}

SymbolFontSlots& AppSymbolFonts() {
    return AfxGetApp()->m_hSymbolFonts;
}
