// QelMultilingualFont: the glyph index of a UTF-16 code unit in the TrueType font selected into
// a device context, read from the font's cmap table (format-4 subtable of the (3, 1) Unicode or
// (3, 0) Symbol encoding) on every call. The library's one export.
#pragma once

#include "platform/DeviceContext.h"

#if defined(QELMULTILINGUALFONT_BUILD)
#define QELMULTILINGUALFONT_API __attribute__((visibility("default")))
#else
#define QELMULTILINGUALFONT_API
#endif

// 0 when there is no glyph: no suitable subtable, the code unit in no segment, a zero glyph
// array entry, a malformed table or any failed read or allocation. Keeps no state; reentrant.
QELMULTILINGUALFONT_API USHORT GetTTUnicodeGlyphIndex(HDC hdc, USHORT codeUnit);
