#include "qel/transform/quantize/PaletteSearch.h"

#include "qel/transform/quantize/ColorMetric.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace QelQuantize {

namespace {

constexpr size_t CellsOf(int bits) {
    return size_t(1) << (3 * (8 - bits));
}

size_t CellIndex(int r, int g, int b, int bits) {
    const int axis = 8 - bits;
    return (size_t(r >> bits) << (2 * axis)) | (size_t(g >> bits) << axis) | size_t(b >> bits);
}

// Distances along one channel from v to the nearest and the farthest level of [low, high].
void AxisGaps(int v, int low, int high, int& nearGap, int& farGap) {
    nearGap = v < low ? low - v : v > high ? v - high : 0;
    farGap = std::max(std::abs(v - low), std::abs(v - high));
}

} // namespace

CPaletteSearch::CPaletteSearch(const std::vector<uint32_t>& palette)
    : m_coarse(CellsOf(kCoarseBits)), m_fine(CellsOf(kFineBits)) {
    m_palette.reserve(palette.size());
    for (size_t i = 0; i < palette.size(); ++i)
        m_palette.push_back(
            {0, RedOf(palette[i]), GreenOf(palette[i]), BlueOf(palette[i]), static_cast<int>(i)});
}

CPaletteSearch::Span CPaletteSearch::MakeList(int lr, int lg, int lb, int size,
                                              const Candidate* from, size_t count) {
    m_scratch.clear();
    int cover = INT_MAX; // every colour of the cell lies within this of some entry
    for (size_t i = 0; i < count; ++i) {
        const Candidate& e = from[i];
        int nr, fr, ng, fg, nb, fb;
        AxisGaps(e.r, lr, lr + size - 1, nr, fr);
        AxisGaps(e.g, lg, lg + size - 1, ng, fg);
        AxisGaps(e.b, lb, lb + size - 1, nb, fb);
        cover = std::min(cover, ColorDistance(fr, fg, fb));
        const int near = ColorDistance(nr, ng, nb);
        if (near <= cover)
            m_scratch.push_back({near, e.r, e.g, e.b, e.index});
    }
    // Entries kept before cover shrank may lie beyond it now.
    const auto last = std::remove_if(m_scratch.begin(), m_scratch.end(),
                                     [cover](const Candidate& c) { return c.near > cover; });
    std::sort(m_scratch.begin(), last, [](const Candidate& a, const Candidate& b) {
        return a.near != b.near ? a.near < b.near : a.index < b.index;
    });
    Span span;
    span.first = static_cast<int32_t>(m_candidates.size());
    span.count = static_cast<int32_t>(last - m_scratch.begin());
    m_candidates.insert(m_candidates.end(), m_scratch.begin(), last);
    return span;
}

const CPaletteSearch::Span& CPaletteSearch::CoarseCellOf(int r, int g, int b) {
    Span& span = m_coarse[CellIndex(r, g, b, kCoarseBits)];
    if (span.first < 0) {
        const int mask = ~((1 << kCoarseBits) - 1);
        span = MakeList(r & mask, g & mask, b & mask, 1 << kCoarseBits, m_palette.data(),
                        m_palette.size());
    }
    return span;
}

const CPaletteSearch::Span& CPaletteSearch::FineCellOf(int r, int g, int b) {
    Span& span = m_fine[CellIndex(r, g, b, kFineBits)];
    if (span.first < 0) {
        // An entry that can be nearest somewhere in the fine cell can be so in the coarse cell
        // around it, and the entry covering the coarse cell is in its list: the coarse list
        // gives the fine cell's cover and candidates exactly.
        const Span coarse = CoarseCellOf(r, g, b);
        const int mask = ~((1 << kFineBits) - 1);
        span = MakeList(r & mask, g & mask, b & mask, 1 << kFineBits,
                        m_candidates.data() + coarse.first, size_t(coarse.count));
    }
    return span;
}

int CPaletteSearch::Nearest(int r, int g, int b) {
    if (m_palette.empty())
        return 0;
    const Span& span = FineCellOf(r, g, b);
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
