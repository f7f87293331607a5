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
    : m_coarse(new List[CellsOf(kCoarseBits)]), m_fine(new List[CellsOf(kFineBits)]) {
    m_palette.reserve(palette.size());
    for (size_t i = 0; i < palette.size(); ++i)
        m_palette.push_back(
            {0, RedOf(palette[i]), GreenOf(palette[i]), BlueOf(palette[i]), static_cast<int>(i)});
}

CPaletteSearch::~CPaletteSearch() = default;

void CPaletteSearch::MakeList(List& list, int lr, int lg, int lb, int size, const Candidate* from,
                              size_t count, std::vector<Candidate>& scratch) {
    scratch.clear();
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
            scratch.push_back({near, e.r, e.g, e.b, e.index});
    }
    // Entries kept before cover shrank may lie beyond it now.
    const auto last = std::remove_if(scratch.begin(), scratch.end(),
                                     [cover](const Candidate& c) { return c.near > cover; });
    std::sort(scratch.begin(), last, [](const Candidate& a, const Candidate& b) {
        return a.near != b.near ? a.near < b.near : a.index < b.index;
    });
    const size_t kept = size_t(last - scratch.begin());
    std::unique_ptr<Candidate[]> entries(new Candidate[std::max<size_t>(kept, 1)]);
    std::copy(scratch.begin(), last, entries.get());
    list.count = static_cast<int32_t>(kept);
    const Candidate* first = entries.get();
    {
        const std::lock_guard<std::mutex> lock(m_storeLock);
        m_store.push_back(std::move(entries));
    }
    list.first.store(first, std::memory_order_release);
}

const CPaletteSearch::List& CPaletteSearch::MakeFine(int r, int g, int b) {
    const size_t coarseIndex = CellIndex(r, g, b, kCoarseBits);
    // A coarse cell and its fine cells share a lock: one thread makes them, the others wait.
    const std::lock_guard<std::mutex> lock(m_locks[coarseIndex % kLocks]);
    List& fine = m_fine[CellIndex(r, g, b, kFineBits)];
    if (fine.first.load(std::memory_order_acquire))
        return fine;
    std::vector<Candidate> scratch;
    List& coarse = m_coarse[coarseIndex];
    if (!coarse.first.load(std::memory_order_acquire)) {
        const int mask = ~((1 << kCoarseBits) - 1);
        MakeList(coarse, r & mask, g & mask, b & mask, 1 << kCoarseBits, m_palette.data(),
                 m_palette.size(), scratch);
    }
    // An entry that can be nearest somewhere in the fine cell can be so in the coarse cell
    // around it, and the entry covering the coarse cell is in its list: the coarse list gives
    // the fine cell's cover and candidates exactly.
    const int mask = ~((1 << kFineBits) - 1);
    MakeList(fine, r & mask, g & mask, b & mask, 1 << kFineBits,
             coarse.first.load(std::memory_order_relaxed), size_t(coarse.count), scratch);
    return fine;
}

inline const CPaletteSearch::List& CPaletteSearch::FineCellOf(int r, int g, int b) {
    const List& list = m_fine[CellIndex(r, g, b, kFineBits)];
    return list.first.load(std::memory_order_acquire) ? list : MakeFine(r, g, b);
}

int CPaletteSearch::Nearest(int r, int g, int b) {
    if (m_palette.empty())
        return 0;
    const List& list = FineCellOf(r, g, b);
    int best = INT_MAX, bestIndex = 0;
    const Candidate* c = list.first.load(std::memory_order_acquire);
    for (int i = 0; i < list.count && c[i].near <= best; ++i) {
        const int d = ColorDistance(c[i].r - r, c[i].g - g, c[i].b - b);
        if (d < best || (d == best && c[i].index < bestIndex)) {
            best = d;
            bestIndex = c[i].index;
        }
    }
    return bestIndex;
}

} // namespace QelQuantize
