/*
 * Creates fonts from a LOGFONT by resolving its face name to a source and opening the face, and
 * converts face names between UTF-16 and UTF-8. It also hands out the screen device context
 * through one replaceable hook shared by the whole process.
 */
#include "platform/Fonts.h"

#include "platform/FontDC.h"
#include "platform/FontFace.h"
#include "platform/FontResolver.h"
#include "platform/Utf16.h"

#include <algorithm>

namespace {

// A local static is built on first use, so a hook can be set even while other statics are still
// initialising.
ScreenDCHook& ScreenDCSlot() {
    static ScreenDCHook hook;
    return hook;
}

} // namespace

CFontObject::CFontObject(const LOGFONT& lf, std::shared_ptr<CFontFace> face)
    : m_logFont(lf), m_face(std::move(face)) {}

CFontObject::~CFontObject() = default;

FontPtr CreateFontIndirect(const LOGFONT& lf) {
    return std::make_unique<CFontObject>(lf, CFontFace::Open(ResolveFontSource(lf), lf));
}

BOOL GetObject(HFONT font, LOGFONT* lf) {
    if (!font || !lf)
        return FALSE;
    *lf = font->GetLogFont();
    return TRUE;
}

std::string GetFaceName(const LOGFONT& lf) {
    // Without a terminator the search stops after all 32 units, so it never reads past the array.
    const WCHAR* end = std::find(lf.lfFaceName, lf.lfFaceName + LF_FACESIZE, u'\0');
    return Utf16ToUtf8(std::u16string_view(lf.lfFaceName, end - lf.lfFaceName));
}

void SetFaceName(LOGFONT& lf, std::string_view face) {
    std::u16string name = Utf8ToUtf16(face);
    size_t n = std::min<size_t>(name.size(), LF_FACESIZE - 1);
    // A cut right after a high surrogate would leave half a pair, so that unit goes too: 30 plain
    // units and then an emoji keep 30, not 31.
    if (n > 0 && n < name.size() && name[n - 1] >= 0xD800 && name[n - 1] <= 0xDBFF)
        --n;
    std::fill(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), u'\0');
    std::copy_n(name.begin(), n, lf.lfFaceName);
}

DCPtr CreateFontDC() {
    return std::make_unique<CFontDC>();
}

void SetScreenDCHook(ScreenDCHook hook) {
    ScreenDCSlot() = std::move(hook);
}

DCPtr GetScreenDC() {
    if (auto& hook = ScreenDCSlot())
        return hook();
    return CreateFontDC();
}
