// The frames of one animated-GIF export on their way from the document to the image I/O
// library: collected as flat cropped images, mapped to one palette, equal neighbours merged,
// optimised against each other, and handed over as the pack's sub-image chain.
#pragma once

#include "animation/export/GifFrameEntry.h"
#include "qel/imageio/QelImageInfoPack.h"

#include <vector>

class CAnimation;
class CObjItem;
class CStatusProgressSink;

// A block of the chain after the pack; the pack deletes it with the chain.
class CGifSubImageBlock : public CQelSubImageBlock {};

class CGifFrameArray {
public:
    // One entry per frame of the container in frame order, each rendered with the background
    // item at the banner size and cropped to its opaque pixels. FALSE when a frame cannot be
    // rendered (the entries collected so far stay).
    BOOL CollectGifFrames(const CAnimation& animation, CObjItem* background,
                          CStatusProgressSink& sink);
    // One palette of at most colours entries for every entry (a slot is kept for the transparent
    // index when there are several entries or the only one has a mask), then every entry mapped
    // to it: dither is the container's setting (0 dithers with intensity 0..100, -1 does not).
    // Sets the palette size and the transparent index. FALSE without entries or when an entry
    // cannot be mapped.
    BOOL BuildGifPalette(int colours, int dither, int intensity, BOOL showProgress);
    // Removes each entry that shows the same picture at the same place as the one before it,
    // adding its delay to that one (up to 65535).
    void MergeEqualGifFrames(CStatusProgressSink& sink);
    // Replaces every entry after the first by the part that changes, and writes the disposal
    // method chosen for each entry's frame into that frame. Always TRUE.
    BOOL OptimizeGifFrames(BOOL oldBrowser, CStatusProgressSink& sink);
    // The record's animation flag, loop count and palette size, the pack's logical screen and
    // transparent index, and one block per entry (the pack first, then new CGifSubImageBlocks).
    // With handOver the pack takes the DIBs; without, it only borrows them and must let go of
    // them before the entries are freed.
    void FillGifSubImageBlocks(const CAnimation& animation, CQelImageInfoPack& pack,
                               CQelGifExportData& record, BOOL handOver);
    // Frees every image still held and empties the array.
    void FreeAll() { m_Entries.clear(); }

    std::vector<GifFrameEntry> m_Entries;
    int m_nPaletteSize = 0;
    int m_nTransIndex = -1; // -1: none
};
