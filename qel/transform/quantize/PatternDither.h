// Maps colours to palette indexes, with an ordered two-colour dither that is stable in place.
//
// Each colour p is given its nearest palette colour c1 and a partner c2, the palette colour
// nearest to the reflection 2p - c1 (on the far side of p from c1). The share t of c2 in the mix
// that comes closest to p is the projection of p - c1 onto c2 - c1, scaled by the intensity.
// A pixel takes c2 where the 8 x 8 Bayer threshold at its banner position is below t, else c1.
// The choice depends only on the pixel's colour and position: an area that does not change
// between frames gets the same indexes in every frame, whatever happens around it, and a colour
// that the palette holds exactly is never dithered. Decisions are kept in a cache of two ways a
// set, so one mapper serves every frame of an animation, and every thread that maps at once.
#pragma once

#include "qel/transform/quantize/PaletteSearch.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace QelQuantize {

class CPatternDither {
public:
    // intensity 0..100; dither false maps every colour to its nearest palette colour.
    CPatternDither(const std::vector<uint32_t>& palette, CPaletteSearch& search, bool dither,
                   int intensity);

    bool Dithers() const { return m_bDither; }
    int Intensity() const { return m_nIntensity; }

    // Palette index for the colour 0x00RRGGBB at banner position (x, y).
    int Map(uint32_t rgb, int x, int y) {
        const Choice c = Lookup(rgb);
        return kBayer[y & 7][x & 7] < c.level ? c.second : c.first;
    }
    // Map for count colours of a row at banner position (x, y) onwards, into bytes. was and
    // wasOut (both or neither) are the colours and indexes of the same pixels in the image
    // mapped before: a pixel of the colour it had keeps its index.
    void MapRow(const uint32_t* colours, int count, int x, int y, uint8_t* out,
                const uint32_t* was = nullptr, const uint8_t* wasOut = nullptr) {
        const uint8_t* bayer = kBayer[y & 7];
        Choice c;
        uint32_t last = kNoColour;
        for (int i = 0; i < count; ++i) {
            if (was && colours[i] == was[i]) {
                out[i] = wasOut[i];
                continue;
            }
            // Runs of one colour are looked up once.
            if (colours[i] != last) {
                last = colours[i];
                c = Lookup(last);
            }
            out[i] = bayer[(x + i) & 7] < c.level ? c.second : c.first;
        }
    }

private:
    static const uint8_t kBayer[8][8];
    static constexpr uint32_t kNoColour = 0xFFFFFFFFu; // colours have a clear top byte
    static constexpr size_t kSets = size_t(1) << 16;
    struct Choice {
        uint8_t first = 0, second = 0;
        uint8_t level = 0; // threshold count 0..64
    };

    static size_t Hash(uint32_t rgb) { return size_t((rgb * 0x9E3779B97F4A7C15ull) >> 32); }
    // A cache way: the colour in the high half, the choice in the low.
    static uint64_t Pack(uint32_t rgb, const Choice& c) {
        return uint64_t(rgb) << 32 | uint64_t(c.first) << 16 | uint64_t(c.second) << 8 | c.level;
    }
    static Choice Unpack(uint64_t way) {
        return {uint8_t(way >> 16), uint8_t(way >> 8), uint8_t(way)};
    }

    // The decision for the colour. Photographs bring hundreds of thousands of colours: a cache
    // of 1 MB keeps them at hand better than a table of them all, at the price of deciding a few
    // again. The way used last comes first in its set. Threads mapping at once share the cache:
    // each way is read and written whole, and holds its colour beside its choice, so a way
    // another thread overwrote only costs a decision made again.
    Choice Lookup(uint32_t rgb) {
        std::atomic<uint64_t>* set = &m_ways[(Hash(rgb) & (kSets - 1)) * 2];
        const uint64_t first = set[0].load(std::memory_order_relaxed);
        if (uint32_t(first >> 32) == rgb)
            return Unpack(first);
        const uint64_t second = set[1].load(std::memory_order_relaxed);
        if (uint32_t(second >> 32) == rgb) {
            set[1].store(first, std::memory_order_relaxed);
            set[0].store(second, std::memory_order_relaxed);
            return Unpack(second);
        }
        const Choice c = Decide(rgb);
        set[1].store(first, std::memory_order_relaxed);
        set[0].store(Pack(rgb, c), std::memory_order_relaxed);
        return c;
    }
    Choice Decide(uint32_t rgb) const;

    const std::vector<uint32_t>& m_palette;
    CPaletteSearch& m_search;
    bool m_bDither;
    int m_nIntensity;
    std::unique_ptr<std::atomic<uint64_t>[]> m_ways; // kSets sets of two ways
};

} // namespace QelQuantize
