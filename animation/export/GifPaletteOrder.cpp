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

// Moves every index below leafs to its new place, in the pixels and in the colour table.
void Reindex(BITMAPINFOHEADER* dib, const int (&newIndex)[256], int leafs) {
    RGBQUAD* table = FrameKit::GetPalette(dib);
    RGBQUAD old[256];
    std::copy(table, table + leafs, old);
    for (int k = 0; k < leafs; ++k)
        table[newIndex[k]] = old[k];
    for (int y = 0; y < dib->biHeight; ++y) {
        BYTE* row = GetDibRow(dib, y);
        if (dib->biBitCount == 8) {
            for (int x = 0; x < dib->biWidth; ++x)
                row[x] = BYTE(newIndex[row[x]]);
        } else {
            for (int x = 0; x < (dib->biWidth + 1) / 2; ++x)
                row[x] = BYTE((newIndex[row[x] >> 4] << 4) | newIndex[row[x] & 0x0F]);
        }
    }
}

} // namespace

std::vector<int> ChangeFirstPaletteOrder(const std::vector<GifColourUse>& uses, int leafs) {
    std::vector<size_t> byCount(uses.size());
    std::iota(byCount.begin(), byCount.end(), size_t(0));
    std::stable_sort(byCount.begin(), byCount.end(), [&](size_t a, size_t b) {
        if (uses[a].indices.size() != uses[b].indices.size())
            return uses[a].indices.size() < uses[b].indices.size();
        return uses[a].weight > uses[b].weight;
    });
    std::vector<int> order;
    std::vector<bool> placed(size_t(std::max(leafs, 0)), false);
    const auto place = [&](int index) {
        if (index >= 0 && index < leafs && !placed[size_t(index)]) {
            placed[size_t(index)] = true;
            order.push_back(index);
        }
    };
    for (size_t u : byCount)
        for (int index : uses[u].indices)
            place(index);
    for (int index = 0; index < leafs; ++index)
        place(index);
    return order;
}

void OrderGifPalette(std::vector<GifFrameEntry>& entries, int leafs) {
    // Up to 4 colours every image codes at the smallest size anyway.
    if (entries.size() < 2 || leafs <= 4 || leafs > 256)
        return;
    for (const GifFrameEntry& e : entries)
        if (!e.colour || (e.colour->biBitCount != 4 && e.colour->biBitCount != 8) ||
            FrameKit::GetPaletteCount(e.colour.get()) < leafs)
            return;
    // The pairs compare on the processor's cores; their uses stay in frame order.
    std::vector<GifColourUse> pairUses(entries.size() - 1);
    std::vector<char> changed(entries.size() - 1, 0);
    ParallelFor(pairUses.size(), [&](size_t i, int) {
        changed[i] = ChangeOf(entries[i], entries[i + 1], pairUses[i]);
    });
    std::vector<GifColourUse> uses;
    for (size_t i = 0; i < pairUses.size(); ++i)
        if (changed[i])
            uses.push_back(std::move(pairUses[i]));
    if (uses.empty())
        return;
    const std::vector<int> order = ChangeFirstPaletteOrder(uses, leafs);
    int newIndex[256];
    std::iota(std::begin(newIndex), std::end(newIndex), 0);
    bool changes = false;
    for (int k = 0; k < leafs; ++k) {
        newIndex[order[size_t(k)]] = k;
        changes = changes || order[size_t(k)] != k;
    }
    if (!changes)
        return;
    for (GifFrameEntry& e : entries)
        Reindex(e.colour.get(), newIndex, leafs);
}
