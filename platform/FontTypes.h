// Font value types under their Windows names (LOGFONT, TEXTMETRIC, GLYPHMETRICS), the font and
// device-context handles, and the glyph outline the device context hands to the font engine.
// Written for this project; no platform header copied.
#pragma once

#include "platform/WinTypes.h"

#include <vector>

constexpr int LF_FACESIZE = 32;

// Weights, character sets, qualities and pitch values, numbered as on Windows.
constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE ANTIALIASED_QUALITY = 4;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FF_DECORATIVE = 0x50;
constexpr BYTE TMPF_FIXED_PITCH = 0x01; // set for a variable-pitch font, as on Windows
constexpr BYTE TMPF_VECTOR = 0x02;
constexpr BYTE TMPF_TRUETYPE = 0x04;
constexpr DWORD TRUETYPE_FONTTYPE = 0x0004;

// Index of GetDeviceCaps.
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
// Every device context lays out at this resolution, so texts keep their size on any screen.
constexpr int kFixedLogPixels = 96;

constexpr DWORD GDI_ERROR = 0xFFFFFFFF;

// A table tag as GetFontData takes it: the tag's first character in the lowest byte.
constexpr DWORD MakeFontTableTag(char a, char b, char c, char d) {
    return static_cast<DWORD>(static_cast<BYTE>(a)) |
           (static_cast<DWORD>(static_cast<BYTE>(b)) << 8) |
           (static_cast<DWORD>(static_cast<BYTE>(c)) << 16) |
           (static_cast<DWORD>(static_cast<BYTE>(d)) << 24);
}

struct LOGFONT {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[LF_FACESIZE]; // zero-terminated UTF-16
};
static_assert(sizeof(LOGFONT) == 92);
using LOGFONTW = LOGFONT;

struct TEXTMETRIC {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
static_assert(sizeof(TEXTMETRIC) == 60);
using TEXTMETRICW = TEXTMETRIC;

struct GLYPHMETRICS {
    UINT gmBlackBoxX;
    UINT gmBlackBoxY;
    POINT gmptGlyphOrigin;
    SHORT gmCellIncX;
    SHORT gmCellIncY;
};
static_assert(sizeof(GLYPHMETRICS) == 20);

// The contours of one glyph in pixels of the selected font, x to the right and y up from the
// glyph's origin on the baseline. A conic (quadratic) segment is two entries tagged Conic
// (control, end); a cubic segment three entries tagged Cubic (two controls, end); every
// contour starts with MoveTo and ends with a Close entry, whose coordinates mean nothing.
struct SGlyphOutline {
    enum Command : BYTE { MoveTo, LineTo, Conic, Cubic, Close };
    struct Entry {
        double x;
        double y;
        Command cmd;
    };
    std::vector<Entry> entries;
    // Control box of the points (left, bottom, right, top), all 0 without points.
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

class CFontObject;
class CDeviceContext;
// Handles as the code reads them: the objects stay owned by their RAII holders (FontPtr,
// DCPtr); a handle only names them.
using HFONT = CFontObject*;
using HDC = CDeviceContext*;
