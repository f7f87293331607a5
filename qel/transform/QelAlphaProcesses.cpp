/*
 * Rewrites alpha in place, row by row through QelForEachRow, after checking the image's depth;
 * each process differs only in the formula it applies to the alpha byte, the fourth of each pixel.
 */
#include "qel/transform/QelAlphaProcesses.h"

#include <algorithm>

BOOL CQelPixelFindEdge::ProcessWholeImage(CQelObjImage* image, CQelObjProgress* progress) {
    if (!QelIsImageOf(image, 32))
        return FALSE;
    const int width = image->GetWidth();
    QelForEachRow(*image, progress, [&](BYTE* row, int) {
        for (int x = 0; x < width; ++x) {
            BYTE& a = row[4 * static_cast<size_t>(x) + 3];
            a = a >= m_nThreshold ? 255 : 0;
        }
    });
    return TRUE;
}

BOOL CQelPixelAdjustRange::ProcessWholeImage(CQelObjImage* image, CQelObjProgress* progress) {
    if (!QelIsImageOf(image, 32))
        return FALSE;
    // Keeps the divisor below from being zero or negative.
    const int range = std::max(m_nRange, 1);
    const int width = image->GetWidth();
    QelForEachRow(*image, progress, [&](BYTE* row, int) {
        for (int x = 0; x < width; ++x) {
            BYTE& a = row[4 * static_cast<size_t>(x) + 3];
            // Half the divisor rounds to nearest: at range 50, alpha 100 gives 10025 / 50 = 200.
            // Alpha 200 gives 400, capped before the cast could wrap it.
            a = static_cast<BYTE>(std::min((a * 100 + range / 2) / range, 255));
        }
    });
    return TRUE;
}

BOOL CQelPixelKnockout::ProcessWholeImage(CQelObjImage* image, CQelObjProgress* progress) {
    if (!QelIsImageOf(image, 32) || !QelIsImageOf(m_pSilhouette, 32))
        return FALSE;
    const int width = std::min(image->GetWidth(), m_pSilhouette->GetWidth());
    const int height = std::min(image->GetHeight(), m_pSilhouette->GetHeight());
    QelForEachRow(*image, progress, [&](BYTE* row, int y) {
        if (y >= height)
            return;
        const BYTE* s = m_pSilhouette->GetRow(y);
        for (int x = 0; x < width; ++x) {
            BYTE& a = row[4 * static_cast<size_t>(x) + 3];
            // Adding 127 rounds: alpha 200 under silhouette alpha 128 gives 25527 / 255 = 100.
            // Silhouette 0 leaves alpha exactly as it was, and 255 clears it.
            a = static_cast<BYTE>((a * (255 - s[4 * static_cast<size_t>(x) + 3]) + 127) / 255);
        }
    });
    return TRUE;
}
