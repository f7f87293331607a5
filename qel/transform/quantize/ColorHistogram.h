// The colours seen by the quantiser, with how often each occurs. Colours are kept exactly while
// there are at most kMaxEntries of them; past that, every channel loses its lowest bit (again
// if needed) and the colours that then meet are merged. Each entry keeps the sums of its
// channels, so the mean colour of an entry stays exact whatever its precision.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace QelQuantize {

class CColorHistogram {
public:
    static constexpr size_t kMaxEntries = size_t(1) << 16;

    struct Entry {
        uint32_t key = 0; // the colour with every channel shifted right by Shift()
        uint64_t count = 0;
        uint64_t sumRed = 0, sumGreen = 0, sumBlue = 0;
    };

    CColorHistogram();

    // Counts count pixels of the colour 0x00RRGGBB.
    void Add(uint32_t rgb, uint64_t count);
    // Bits dropped from each channel: 0 while the colours are exact.
    int Shift() const { return m_nShift; }
    size_t Size() const { return m_nUsed; }
    // Every entry, in an order fixed by the colours added and their order.
    std::vector<Entry> Entries() const;

private:
    static constexpr uint32_t kEmpty = 0xFFFFFFFFu;

    // The channel sums of a slot whose colours were coarsened; set when its key is.
    struct Sums {
        uint64_t red, green, blue;
    };

    size_t Find(uint32_t key) const;
    void Rehash(size_t capacity, int shift);
    Sums SumsAt(size_t slot) const;

    // Keys apart from counts: a probe reads keys alone, and the keys of the largest table
    // (4 bytes a slot) stay in the processor's cache where keys beside counts would not. While
    // colours are exact their sums follow from key and count: only coarsened colours keep sums,
    // and most banners never need them.
    std::unique_ptr<uint32_t[]> m_keys;
    std::unique_ptr<uint64_t[]> m_counts; // set when the key is
    size_t m_nCapacity = 0;
    std::unique_ptr<Sums[]> m_sums; // with Shift() > 0 only
    size_t m_nUsed = 0;
    int m_nShift = 0;
};

} // namespace QelQuantize
