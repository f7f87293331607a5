/*
 * Finds which palette colours the areas changing between neighbouring frames use, and renumbers
 * the palette so that those colours get the lowest indices. Entries gather in a window;
 * ComparePairs cuts out the change of each pair in parallel and feeds its colours, in frame order,
 * to CChangeFirstOrder, which remembers just the best-sorting use of each colour. Finish compares
 * the rest and inverts the resulting order into an old-to-new map. ReindexGifImage applies such a
 * map to an image's pixels and colour table together.
 */
#include "animation/export/GifPaletteOrder.h"

#include "platform/Parallel.h"
#include "qel/framekit/FrameKitDib.h"
#include "qel/framekit/SpiltEmbededDIB.h"

#include <algorithm>
#include <numeric>

namespace {

// The indices an image's opaque pixels use, most used first.
GifColourUse UseOf(const BITMAPINFOHEADER* colour, const BITMAPINFOHEADER* mask) {
    uint64_t counts[256] = {};
    GifColourUse use;
    const int bits = colour->biBitCount;
    for (int y = 0; y < colour->biHeight; ++y) {
        const BYTE* row = GetDibRow(colour, y);
        const BYTE* maskRow = mask ? GetDibRow(mask, y) : nullptr;
        for (int x = 0; x < colour->biWidth; ++x)
            if (!maskRow || !FrameKit::IsMaskBitSet(maskRow, x))
                ++counts[GetRowIndex(row, x, bits)];
    }
    for (int i = 0; i < 256; ++i)
        if (counts[i]) {
            use.indices.push_back(i);
            use.weight += counts[i];
        }
    // Indices were gathered in ascending order, so the stable sort leaves equally frequent colours
    // lowest index first.
    std::stable_sort(use.indices.begin(), use.indices.end(),
                     [&](int a, int b) { return counts[a] > counts[b]; });
    return use;
}

// What entry i will likely write over entry i - 1: the rectangle of the pixels that change,
// unchanged ones kept. Nothing when that needs transparent pixels, which take the index past
// the palette's colours whatever the order.
bool ChangeOf(const GifFrameEntry& earlier, const GifFrameEntry& later, GifColourUse& use) {
    CSpiltEmbededDIB split;
    split.Reset(earlier.colour.get(), earlier.mask.get(), POINT{earlier.x, earlier.y},
                later.colour.get(), later.mask.get(), POINT{later.x, later.y});
    // Without a split the later image counts whole, but only if it has no mask; the comma
    // expression fills use and yields true.
    if (!split.IsCanSpilt())
        return !later.mask && ((use = UseOf(later.colour.get(), nullptr)), true);
    if (split.IsEqual())
        return false;
    DibPtr colour, mask;
    POINT pos{0, 0};
    if (!split.SplitOpacity(colour, mask, pos, nullptr) || mask)
        return false;
    use = UseOf(colour.get(), nullptr);
    return true;
}

} // namespace

// newIndex must permute the indices below leafs among themselves and map higher ones to
// themselves, or two colours would land in one slot.
void ReindexGifImage(BITMAPINFOHEADER* dib, const int (&newIndex)[256], int leafs) {
    RGBQUAD* table = FrameKit::GetPalette(dib);
    RGBQUAD old[256];
    // Copied first, because moving entries in place would overwrite colours not yet moved.
    std::copy(table, table + leafs, old);
    for (int k = 0; k < leafs; ++k)
        table[newIndex[k]] = old[k];
    for (int y = 0; y < dib->biHeight; ++y) {
        BYTE* row = GetDibRow(dib, y);
        if (dib->biBitCount == 8) {
            for (int x = 0; x < dib->biWidth; ++x)
                row[x] = BYTE(newIndex[row[x]]);
        } else {
            // Two pixels share a byte, so a width of 5 takes 3 bytes; the spare low half of the
            // last is mapped too.
            for (int x = 0; x < (dib->biWidth + 1) / 2; ++x)
                row[x] = BYTE((newIndex[row[x] >> 4] << 4) | newIndex[row[x] & 0x0F]);
        }
    }
}

CChangeFirstOrder::CChangeFirstOrder(int leafs) : m_nLeafs(std::clamp(leafs, 0, 256)) {}

bool CChangeFirstOrder::First::Before(const First& other) const {
    if (size != other.size)
        return size < other.size;
    if (weight != other.weight)
        return weight > other.weight;
    return seq < other.seq;
}

// With uses {5, 2} and then {2, 7, 9}, colour 2 stays with the smaller first use at place 1, so
// the order begins 5, 2, 7, 9.
void CChangeFirstOrder::Add(const GifColourUse& use) {
    const First key{use.indices.size(), use.weight, m_nSeq++, 0, true};
    for (size_t pos = 0; pos < use.indices.size(); ++pos) {
        const int index = use.indices[pos];
        if (index < 0 || index >= m_nLeafs)
            continue;
        First& first = m_First[index];
        if (!first.set || key.Before(first)) {
            first = key;
            first.pos = pos;
        }
    }
}

std::vector<int> CChangeFirstOrder::Order() const {
    std::vector<int> order;
    for (int index = 0; index < m_nLeafs; ++index)
        if (m_First[index].set)
            order.push_back(index);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const First& fa = m_First[a];
        const First& fb = m_First[b];
        // An equal seq means both colours come from the same use, where the more frequent one goes
        // first.
        return fa.seq == fb.seq ? fa.pos < fb.pos : fa.Before(fb);
    });
    for (int index = 0; index < m_nLeafs; ++index)
        if (!m_First[index].set)
            order.push_back(index);
    return order;
}

std::vector<int> ChangeFirstPaletteOrder(const std::vector<GifColourUse>& uses, int leafs) {
    CChangeFirstOrder order(leafs);
    for (const GifColourUse& use : uses)
        order.Add(use);
    return order.Order();
}

CGifPaletteOrder::CGifPaletteOrder(int leafs)
    // Up to 4 colours every image codes at the smallest size anyway.
    : m_nLeafs(leafs), m_bUsable(leafs > 4 && leafs <= 256), m_Order(leafs) {}

void CGifPaletteOrder::Add(GifFrameEntry&& entry) {
    ++m_nEntries;
    if (!m_bUsable)
        return;
    if (!entry.colour || (entry.colour->biBitCount != 4 && entry.colour->biBitCount != 8) ||
        FrameKit::GetPaletteCount(entry.colour.get()) < m_nLeafs) {
        // One unsuitable entry ends the attempt for good, since a single map has to fit every
        // image.
        m_bUsable = false;
        m_Window.clear();
        return;
    }
    m_Window.push_back(std::move(entry));
    if (m_Window.size() > 2 * size_t(ParallelThreads()))
        ComparePairs();
}

void CGifPaletteOrder::ComparePairs() {
    if (m_Window.size() < 2)
        return;
    // The pairs compare on the processor's cores; their uses stay in frame order.
    std::vector<GifColourUse> pairUses(m_Window.size() - 1);
    // Chars rather than bools: vector<bool> packs neighbours into one word, which parallel writes
    // would corrupt.
    std::vector<char> changed(pairUses.size(), 0);
    ParallelFor(pairUses.size(), [&](size_t i, int) {
        changed[i] = ChangeOf(m_Window[i], m_Window[i + 1], pairUses[i]);
    });
    // Added serially, because the order of adding breaks ties and must not depend on thread
    // timing.
    for (size_t i = 0; i < pairUses.size(); ++i)
        if (changed[i]) {
            m_Order.Add(pairUses[i]);
            m_bAnyUse = true;
        }
    // The last entry stays as the earlier half of the next pair; otherwise the change across two
    // windows would be missed.
    GifFrameEntry last = std::move(m_Window.back());
    m_Window.clear();
    m_Window.push_back(std::move(last));
}

bool CGifPaletteOrder::Finish(int (&newIndex)[256]) {
    ComparePairs();
    m_Window.clear();
    // Starting from the identity keeps indices from leafs on in place and leaves a valid map when
    // false is returned.
    std::iota(std::begin(newIndex), std::end(newIndex), 0);
    if (!m_bUsable || m_nEntries < 2 || !m_bAnyUse)
        return false;
    const std::vector<int> order = m_Order.Order();
    bool changes = false;
    for (int k = 0; k < m_nLeafs; ++k) {
        // Inverts the order: if it begins 5, 2, then newIndex[5] is 0 and newIndex[2] is 1.
        newIndex[order[size_t(k)]] = k;
        changes = changes || order[size_t(k)] != k;
    }
    return changes;
}
