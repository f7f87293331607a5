#include "qel/transform/QelPixelBumpMap.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

CQelPixelBumpMap::CQelPixelBumpMap(const CQelObjImage* heightMap, int azimuth, int elevation,
                                   int width, int depth)
    : m_pHeightMap(heightMap), m_nAzimuth(azimuth), m_nElevation(elevation), m_nWidth(width),
      m_nDepth(depth) {}

BOOL CQelPixelBumpMap::ProcessWholeImage(CQelObjImage* image, CQelObjProgress* progress) {
    if (!QelIsImageOf(image, 32) || !QelIsImageOf(m_pHeightMap, 8))
        return FALSE;
    const double relief = double(std::max(m_nWidth, 0)) * std::max(m_nDepth, 0);
    if (relief <= 0)
        return TRUE;

    const int width = image->GetWidth(), height = image->GetHeight();
    const int mapWidth = m_pHeightMap->GetWidth(), mapHeight = m_pHeightMap->GetHeight();
    const int ox = (mapWidth - width) / 2, oy = (mapHeight - height) / 2;

    // Light direction with y up on screen, z towards the viewer.
    const double az = m_nAzimuth * std::numbers::pi / 180,
                 el = m_nElevation * std::numbers::pi / 180;
    const float lx = float(std::cos(el) * std::cos(az)), ly = float(std::cos(el) * std::sin(az));
    const float lz = float(std::sin(el));
    // Central differences span two pixels; heights are in pixels.
    const float scale = float(relief / 255.0 / 2.0);

    // Map row r (clamped) under the image's columns -1 .. width, as heights; columns past the
    // map repeat its edge.
    const size_t wide = static_cast<size_t>(width);
    const int first = std::clamp(1 - ox, 0, width + 2),
              last = std::clamp(mapWidth + 1 - ox, first, width + 2);
    auto mapRow = [&](int r, float* out) {
        const BYTE* src = m_pHeightMap->GetRow(std::clamp(r, 0, mapHeight - 1));
        std::fill(out, out + first, float(src[0]));
        for (int i = first; i < last; ++i)
            out[i] = src[ox - 1 + i];
        std::fill(out + last, out + width + 2, float(src[mapWidth - 1]));
    };
    std::vector<float> rows(3 * (wide + 2));
    float* above = rows.data();
    float* here = above + wide + 2;
    float* below = here + wide + 2;
    mapRow(oy - 1, here);
    mapRow(oy, below);
    // Per byte of a row: the change of its pixel in 1/128ths, -128..128; 0 for the alpha byte.
    std::vector<int16_t> delta(4 * wide, 0);

    QelForEachRow(*image, progress, [&](BYTE* row, int y) {
        std::swap(above, here);
        std::swap(here, below);
        mapRow(oy + y + 1, below);
        for (int x = 0; x < width; ++x) {
            // Slope to the right and down the rows; the surface normal (-gx, gy, 1) in y-up terms.
            const float gx = (here[x + 2] - here[x]) * scale;
            const float gy = (below[x + 1] - above[x + 1]) * scale;
            const float lit = (lz - gx * lx + gy * ly) / std::sqrt(1 + gx * gx + gy * gy);
            // 0 on flat ground; at most 1 towards white and -1 towards black.
            const float d = std::clamp((lit - lz) * 128.0f, -128.0f, 128.0f);
            const int16_t step = static_cast<int16_t>(d + (d >= 0 ? 0.5f : -0.5f));
            delta[4 * x] = step;
            delta[4 * x + 1] = step;
            delta[4 * x + 2] = step;
        }
        // Lighten towards 255 or darken towards 0 by the pixel's share, in 16-bit steps.
        for (size_t i = 0; i < 4 * wide; ++i) {
            const int16_t d = delta[i], v = row[i];
            const int16_t room = d > 0 ? int16_t(255 - v) : v;
            row[i] = static_cast<BYTE>(v + ((room * d + 64) >> 7));
        }
    });
    return TRUE;
}
