// Fonts as the Windows graphics interface hands them out: created from a LOGFONT, selected into
// a device context, deleted by their owner. The face is found by name (see FontResolver.h); the
// face file itself is opened once for the process and shared (FaceCache.h).
#pragma once

#include "platform/DeviceContext.h"
#include "platform/FontTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class CFontFace;

class CFontObject {
public:
    CFontObject(const LOGFONT& lf, std::shared_ptr<CFontFace> face);
    ~CFontObject();
    CFontObject(const CFontObject&) = delete;
    CFontObject& operator=(const CFontObject&) = delete;

    // The LOGFONT the font was created from.
    const LOGFONT& GetLogFont() const { return m_logFont; }
    // The opened face; null when no font at all could be found.
    const std::shared_ptr<CFontFace>& GetFace() const { return m_face; }

private:
    LOGFONT m_logFont;
    std::shared_ptr<CFontFace> m_face;
};

// Owns a font (DeleteObject is its destruction).
using FontPtr = std::unique_ptr<CFontObject>;

// Never null: a face that is not installed is substituted; with no font on the machine at all,
// the font measures and draws nothing.
FontPtr CreateFontIndirect(const LOGFONT& lf);

// GetObject for a font: copies its LOGFONT; FALSE for a null font.
BOOL GetObject(HFONT font, LOGFONT* lf);

// The face name of a LOGFONT as UTF-8, and setting it (cut to 31 UTF-16 units, never inside a
// surrogate pair).
std::string GetFaceName(const LOGFONT& lf);
void SetFaceName(LOGFONT& lf, std::string_view face);

// A memory device context on the installed fonts (the default font selected).
DCPtr CreateFontDC();

// The "screen" device context: what GetScreenDC hands out. The GUI may install its own; tests
// replace it. An empty hook restores the default, CreateFontDC.
using ScreenDCHook = std::function<DCPtr()>;
void SetScreenDCHook(ScreenDCHook hook);
DCPtr GetScreenDC();
