/*
 * Settles, for one colour, which two palette indexes its pixels mix and in what proportion, and
 * sets up the cache that keeps those decisions. Lookup calls Decide on a miss, and Map and MapRow
 * weigh the level it returns against the Bayer table. The palette and the search are held by
 * reference, so both must outlive the mapper and stay unchanged under it.
 */
#include "qel/transform/quantize/PatternDither.h"

#include "qel/transform/quantize/ColorMetric.h"

#include <algorithm>

namespace QelQuantize {

const uint8_t CPatternDither::kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};

CPatternDither::CPatternDither(const std::vector<uint32_t>& palette, CPaletteSearch& search,
                               bool dither, int intensity)
    : m_palette(palette), m_search(search), m_bDither(dither),
      m_nIntensity(std::clamp(intensity, 0, 100)), m_ways(new std::atomic<uint64_t>[kSets * 2]) {
    // The key equals no real colour, so a fresh way cannot pass its zero choice off as a decision.
    for (size_t i = 0; i < kSets * 2; ++i)
        m_ways[i].store(Pack(kNoColour, Choice{}), std::memory_order_relaxed);
}

CPatternDither::Choice CPatternDither::Decide(uint32_t rgb) const {
    Choice c;
    const int r = RedOf(rgb), g = GreenOf(rgb), b = BlueOf(rgb);
    const int k1 = m_search.Nearest(r, g, b);
    c.first = c.second = static_cast<uint8_t>(k1);
    c.level = 0;
    if (!m_bDither || m_nIntensity == 0 || m_palette.empty())
        return c;
    const uint32_t c1 = m_palette[k1];
    const int er = r - RedOf(c1), eg = g - GreenOf(c1), eb = b - BlueOf(c1);
    if (er == 0 && eg == 0 && eb == 0)
        return c;
    // The reflection can leave the cube: 250 with a nearest level of 240 reflects to 260, clamped
    // to 255.
    const int k2 = m_search.Nearest(std::clamp(r + er, 0, 255), std::clamp(g + eg, 0, 255),
                                    std::clamp(b + eb, 0, 255));
    if (k2 == k1)
        return c;
    const uint32_t c2 = m_palette[k2];
    const int dr = RedOf(c2) - RedOf(c1), dg = GreenOf(c2) - GreenOf(c1),
              db = BlueOf(c2) - BlueOf(c1);
    const int64_t num = int64_t(kWeightRed) * er * dr + int64_t(kWeightGreen) * eg * dg +
                        int64_t(kWeightBlue) * eb * db;
    const int64_t den = ColorDistance(dr, dg, db);
    if (num <= 0 || den <= 0)
        return c;
    // level = t * 64 * intensity / 100, t = num / den at most 1, rounded.
    const int64_t scaled = std::min(num, den) * 64 * m_nIntensity;
    // If num is a third of den, the level is 21 at intensity 100 and 11 at intensity 50.
    c.second = static_cast<uint8_t>(k2);
    c.level = static_cast<uint8_t>((scaled + den * 50) / (den * 100));
    return c;
}

} // namespace QelQuantize
