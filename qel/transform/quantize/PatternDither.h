// Maps colours to palette indexes, with an ordered two-colour dither that is stable in place.
//
// Each colour p is given its nearest palette colour c1 and a partner c2, the palette colour
// nearest to the reflection 2p - c1 (on the far side of p from c1). The share t of c2 in the mix
// that comes closest to p is the projection of p - c1 onto c2 - c1, scaled by the intensity.
// A pixel takes c2 where the 8 x 8 Bayer threshold at its banner position is below t, else c1.
// The choice depends only on the pixel's colour and position: an area that does not change
// between frames gets the same indexes in every frame, whatever happens around it, and a colour
// that the palette holds exactly is never dithered. Decisions are kept in a cache of two ways a
// set, so one mapper serves every frame of an animation.
#pragma once

#include "qel/transform/quantize/PaletteSearch.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace QelQuantize {

class CPatternDither {
public:
    // Sets of the decision cache: at most, and at least.
    static constexpr size_t kSets = size_t(1) << 16;
    static constexpr size_t kMinSets = size_t(1) << 12;

    // intensity 0..100; dither false maps every colour to its nearest palette colour. sets, a
    // power of two from kMinSets to kSets, sizes the cache.
    CPatternDither(const std::vector<uint32_t>& palette, CPaletteSearch& search, bool dither,
                   int intensity, size_t sets = kSets);

    bool Dithers() const { return m_bDither; }
    int Intensity() const { return m_nIntensity; }

    // Palette index for the colour 0x00RRGGBB at banner position (x, y).
    int Map(uint32_t rgb, int x, int y) {
        const Choice& c = Lookup(rgb);
        return kBayer[y & 7][x & 7] < c.level ? c.second : c.first;
    }
    // Map for count colours of a row at banner position (x, y) onwards, into bytes. was and
    // wasOut (both or neither) are the colours and indexes of the same pixels in the image
    // mapped before: a pixel of the colour it had keeps its index.
    void MapRow(const uint32_t* colours, int count, int x, int y, uint8_t* out,
                const uint32_t* was = nullptr, const uint8_t* wasOut = nullptr) {
        const uint8_t* bayer = kBayer[y & 7];
        const Choice* c = nullptr;
        uint32_t last = kNoColour;
        for (int i = 0; i < count; ++i) {
            if (was && colours[i] == was[i]) {
                out[i] = wasOut[i];
                continue;
            }
            // Runs of one colour are looked up once.
            if (colours[i] != last) {
                last = colours[i];
                c = &Lookup(last);
            }
            out[i] = bayer[(x + i) & 7] < c->level ? c->second : c->first;
        }
    }

private:
    static const uint8_t kBayer[8][8];
    static constexpr uint32_t kNoColour = 0xFFFFFFFFu; // colours have a clear top byte
    struct Choice {
        uint32_t key = kNoColour;
        uint8_t first = 0, second = 0;
        uint8_t level = 0; // threshold count 0..64
    };

    static size_t Hash(uint32_t rgb) { return size_t((rgb * 0x9E3779B97F4A7C15ull) >> 32); }

    // The decision for the colour. Photographs bring hundreds of thousands of colours: a cache
    // of 1 MB keeps them at hand better than a table of them all, at the price of deciding a few
    // again. The way used last comes first in its set.
    const Choice& Lookup(uint32_t rgb) {
        Choice* set = &m_choices[(Hash(rgb) & m_setMask) * 2];
        if (set[0].key == rgb)
            return set[0];
        if (set[1].key == rgb) {
            std::swap(set[0], set[1]);
            return set[0];
        }
        set[1] = set[0];
        Decide(rgb, set[0]);
        return set[0];
    }
    void Decide(uint32_t rgb, Choice& c);

    const std::vector<uint32_t>& m_palette;
    CPaletteSearch& m_search;
    bool m_bDither;
    int m_nIntensity;
    size_t m_setMask;              // sets - 1
    std::vector<Choice> m_choices; // sets of two ways
};

} // namespace QelQuantize
