/*
 * Blends a repeating pattern into the colour bytes of a 32-bit image. The pattern is first
 * flattened into packed three-byte colours, so one inner loop serves all pattern depths and the
 * pattern is fully read before the first pixel is written. Each row then picks its pattern row by
 * remainder and blends in integers.
 */
#include "qel/transform/QelPixelFillPattern.h"

#include "dib/DibHelpers.h"

#include <algorithm>

namespace {

// The pattern's colours as blue, green, red triples, row by row from the top.
std::vector<BYTE> PatternColors(const CQelObjImage& pattern) {
    const int w = pattern.GetWidth(), h = pattern.GetHeight(), bits = pattern.GetBitCount();
    std::vector<BYTE> out(static_cast<size_t>(w) * h * 3);
    const BITMAPINFOHEADER* dib = pattern.GetDib();
    const RGBQUAD* palette =
        reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(dib) + dib->biSize);
    // Stays 0 for 24 and 32 bits, where the palette pointer is formed but not read.
    const size_t entries = bits == 8 ? GetDibPaletteSize(dib) / sizeof(RGBQUAD) : 0;
    BYTE* d = out.data();
    for (int y = 0; y < h; ++y) {
        const BYTE* s = pattern.GetRow(y);
        for (int x = 0; x < w; ++x, d += 3) {
            if (bits == 8) {
                // An index past the palette reads as black.
                const RGBQUAD q = s[x] < entries ? palette[s[x]] : RGBQUAD{0, 0, 0, 0};
                d[0] = q.rgbBlue;
                d[1] = q.rgbGreen;
                d[2] = q.rgbRed;
            } else {
                const BYTE* p = s + static_cast<size_t>(x) * (bits / 8);
                d[0] = p[0];
                d[1] = p[1];
                d[2] = p[2];
            }
        }
    }
    return out;
}

} // namespace

CQelPixelFillPattern::CQelPixelFillPattern(const CQelObjImage* pattern, int opacity, int mode)
    : m_pPattern(pattern), m_nOpacity(std::clamp(opacity, 0, 255)), m_nMode(mode) {}

BOOL CQelPixelFillPattern::ProcessWholeImage(CQelObjImage* image, CQelObjProgress* progress) {
    if (!QelIsImageOf(image, 32) || !m_pPattern || !m_pPattern->GetDib())
        return FALSE;
    const std::vector<BYTE> colors = PatternColors(*m_pPattern);
    const int pw = m_pPattern->GetWidth(), ph = m_pPattern->GetHeight();
    const int width = image->GetWidth();
    const int keep = 255 - m_nOpacity;
    const bool multiply = m_nMode == kMultiply;
    QelForEachRow(*image, progress, [&](BYTE* row, int y) {
        // With a pattern 3 rows high, row 7 takes pattern row 1. A wrapped image is not empty, so
        // ph is not 0.
        const BYTE* tile = colors.data() + static_cast<size_t>(y % ph) * pw * 3;
        for (int x = 0, px = 0; x < width; ++x, px = px + 1 == pw ? 0 : px + 1) {
            BYTE* p = row + 4 * static_cast<size_t>(x);
            const BYTE* t = tile + 3 * static_cast<size_t>(px);
            for (int c = 0; c < 3; ++c) {
                // Adding 127 rounds to the nearest. Multiplying 200 by 100 gives 78; at opacity
                // 128 the result is (200 * 127 + 78 * 128 + 127) / 255 = 139. The weights sum to
                // 255, so the result fits a byte and opacity 0 changes nothing.
                const int blend = multiply ? (p[c] * t[c] + 127) / 255 : t[c];
                p[c] = static_cast<BYTE>((p[c] * keep + blend * m_nOpacity + 127) / 255);
            }
        }
    });
    return TRUE;
}
