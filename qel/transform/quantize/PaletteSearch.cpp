#include "qel/transform/quantize/PaletteSearch.h"

#include "qel/transform/quantize/ColorMetric.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace QelQuantize {

namespace {

// Distances along one channel from v to the nearest and the farthest level of [low, high].
void AxisGaps(int v, int low, int high, int& nearGap, int& farGap) {
    nearGap = v < low ? low - v : v > high ? v - high : 0;
    farGap = std::max(std::abs(v - low), std::abs(v - high));
}

} // namespace

CPaletteSearch::CPaletteSearch(const std::vector<uint32_t>& palette)
    : m_palette(palette), m_cells(size_t(kCellsPerAxis) * kCellsPerAxis * kCellsPerAxis) {}

const CPaletteSearch::Span& CPaletteSearch::CellOf(int r, int g, int b) {
    const int cr = r >> kCellBits, cg = g >> kCellBits, cb = b >> kCellBits;
    Span& span = m_cells[(size_t(cr) * kCellsPerAxis + size_t(cg)) * kCellsPerAxis + size_t(cb)];
    if (span.first >= 0)
        return span;
    const int size = 1 << kCellBits;
    const int lr = cr * size, lg = cg * size, lb = cb * size;
    m_scratch.clear();
    int cover = INT_MAX; // every colour of the cell lies within this of some entry
    for (size_t i = 0; i < m_palette.size(); ++i) {
        const int pr = RedOf(m_palette[i]), pg = GreenOf(m_palette[i]), pb = BlueOf(m_palette[i]);
        int nr, fr, ng, fg, nb, fb;
        AxisGaps(pr, lr, lr + size - 1, nr, fr);
        AxisGaps(pg, lg, lg + size - 1, ng, fg);
        AxisGaps(pb, lb, lb + size - 1, nb, fb);
        cover = std::min(cover, ColorDistance(fr, fg, fb));
        const int near = ColorDistance(nr, ng, nb);
        if (near <= cover)
            m_scratch.push_back({near, pr, pg, pb, static_cast<int>(i)});
    }
    // Entries kept before cover shrank may lie beyond it now.
    const auto last = std::remove_if(m_scratch.begin(), m_scratch.end(),
                                     [cover](const Candidate& c) { return c.near > cover; });
    std::sort(m_scratch.begin(), last, [](const Candidate& a, const Candidate& b) {
        return a.near != b.near ? a.near < b.near : a.index < b.index;
    });
    span.first = static_cast<int32_t>(m_candidates.size());
    span.count = static_cast<int32_t>(last - m_scratch.begin());
    m_candidates.insert(m_candidates.end(), m_scratch.begin(), last);
    return span;
}

int CPaletteSearch::Nearest(int r, int g, int b) {
    if (m_palette.empty())
        return 0;
    const Span& span = CellOf(r, g, b);
    int best = INT_MAX, bestIndex = 0;
    const Candidate* c = m_candidates.data() + span.first;
    for (int i = 0; i < span.count && c[i].near <= best; ++i) {
        const int d = ColorDistance(c[i].r - r, c[i].g - g, c[i].b - b);
        if (d < best || (d == best && c[i].index < bestIndex)) {
            best = d;
            bestIndex = c[i].index;
        }
    }
    return bestIndex;
}

} // namespace QelQuantize
