/*
 * Replaces the colours of a 32 bit image by a grey relief in two passes. The first stores the
 * brightness of every pixel in a separate table, the second derives each grey from that table, so
 * rows already written cannot disturb their neighbours.
 */
#include "animation/effects/PixelEmboss.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

namespace {

// Relief per unit of brightness difference at depth 1.
constexpr int kStrength = 4;

int Brightness(const BYTE* p) {
    // The weights add up to 1000, so the result stays within 0..255 and fits the byte table.
    return (p[2] * 299 + p[1] * 587 + p[0] * 114) / 1000;
}

} // namespace

BOOL CQelPixelEmboss::ProcessWholeImage(CQelObjImage* image, CQelObjProgress* progress) {
    if (!QelIsImageOf(image, 32))
        return FALSE;
    const int width = image->GetWidth(), height = image->GetHeight();
    // The slopes read the brightness before any pixel changes.
    std::vector<uint8_t> light;
    try {
        light.resize(size_t(width) * size_t(height));
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    for (int y = 0; y < height; ++y) {
        const BYTE* row = image->GetRow(y);
        for (int x = 0; x < width; ++x)
            light[size_t(y) * width + x] = static_cast<uint8_t>(Brightness(row + size_t(x) * 4));
    }
    const int depth = std::max(m_nDepth, 1);
    auto at = [&](int x, int y) {
        // Coordinates beyond the border repeat the edge pixel, so corner and edge pixels need no
        // special case.
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        return int(light[size_t(y) * width + x]);
    };
    QelForEachRow(*image, progress, [&](BYTE* row, int y) {
        for (int x = 0; x < width; ++x) {
            const int slope = at(x + 1, y + 1) - at(x - 1, y - 1);
            // A slope of 20 gives 128 + 80 / 5 = 144 at depth 5 and 208 at depth 1; steep slopes
            // are held to the byte range. Equal brightness gives 128.
            const BYTE grey =
                static_cast<BYTE>(std::clamp(128 + slope * kStrength / depth, 0, 255));
            BYTE* p = row + size_t(x) * 4;
            p[0] = p[1] = p[2] = grey;
        }
    });
    return TRUE;
}
