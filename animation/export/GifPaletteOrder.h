// The order of the one palette of a GIF export. Which colour gets which index changes no pixel,
// but an image is coded with the fewest bits that hold the largest index it uses, so the images
// written after the first gain when their few colours come first.
#pragma once

#include "animation/export/GifFrameEntry.h"

#include <cstdint>
#include <vector>

// Colours one image after the first will likely be written with: the indices it uses and its
// weight (how many pixels it codes).
struct GifColourUse {
    std::vector<int> indices; // distinct, most used first
    uint64_t weight = 0;
};

// The new order of leafs palette entries: order[k] is the old index that becomes index k. The
// colours of the uses with the fewest colours come first, so that as many uses as possible fit
// in few bits; the colours of no use keep their order after them.
std::vector<int> ChangeFirstPaletteOrder(const std::vector<GifColourUse>& uses, int leafs);

// The same order made as the uses come, in fixed space: for each colour, the first use (in the
// order the uses sort in) that holds it and its place there.
class CChangeFirstOrder {
public:
    explicit CChangeFirstOrder(int leafs);
    void Add(const GifColourUse& use);
    std::vector<int> Order() const;

private:
    struct First {
        size_t size = 0;     // colours of the use
        uint64_t weight = 0; // pixels of the use
        size_t seq = 0;      // the use's place among those added
        size_t pos = 0;      // the colour's place in the use
        bool set = false;
        // Whether this use sorts before the other one.
        bool Before(const First& other) const;
    };

    int m_nLeafs;
    size_t m_nSeq = 0;
    First m_First[256];
};

// The new order of the palette shared by a run of entries (palette images with leafs colours;
// indices from leafs on, such as the transparent one, stay), made from the areas that change
// from each entry to the next and can be written without transparency. The entries are added in
// order, a window of them at a time compared on the processor's cores; only that window is held.
class CGifPaletteOrder {
public:
    explicit CGifPaletteOrder(int leafs);

    // Whether an order can come of it at all (more than 4 colours, at most 256).
    bool Usable() const { return m_bUsable; }
    // The next entry (its pixels are kept until its pair with the next one is compared).
    void Add(GifFrameEntry&& entry);
    // Compares what is left. newIndex[old] becomes the new index of every index (leafs and past
    // stay); false when the order stays as it is (up to 4 colours, fewer than two entries, an
    // entry not of the palette, or no change that fits).
    bool Finish(int (&newIndex)[256]);

private:
    void ComparePairs();

    int m_nLeafs;
    bool m_bUsable;
    size_t m_nEntries = 0;
    std::vector<GifFrameEntry> m_Window; // the last entry compared first, then those to compare
    CChangeFirstOrder m_Order;
    bool m_bAnyUse = false;
};

// Moves every index below leafs of a palette image to newIndex[index], in the pixels and in the
// colour table. Every pixel keeps its colour.
void ReindexGifImage(BITMAPINFOHEADER* dib, const int (&newIndex)[256], int leafs);
