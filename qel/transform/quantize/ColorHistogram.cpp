/*
 * Counts colours in an open-addressing hash table with linear probing. Adding a new colour may
 * first double the table or, at the entry limit, coarsen all keys; both go through one rehash that
 * merges keys that have become equal. Keys, counts and sums are parallel arrays sharing a slot
 * index, and a slot's count and sums mean nothing while its key is empty.
 */
#include "qel/transform/quantize/ColorHistogram.h"

#include "qel/transform/quantize/ColorMetric.h"

namespace QelQuantize {

namespace {

constexpr size_t kInitialSlots = 4096;

// Capacity must be a power of two for the mask to work; doubling from 4096 keeps it so.
size_t HashSlot(uint32_t key, size_t capacity) {
    return size_t((key * 0x9E3779B1u) >> 8) & (capacity - 1);
}

uint32_t KeyOf(uint32_t rgb, int shift) {
    return PackRgb(RedOf(rgb) >> shift, GreenOf(rgb) >> shift, BlueOf(rgb) >> shift);
}

} // namespace

CColorHistogram::CColorHistogram() {
    Rehash(kInitialSlots, 0);
}

// Returns the key's slot or the empty slot where it belongs. The probe ends because the table is
// kept at most half full. Packed keys use 24 bits, so none equals kEmpty.
size_t CColorHistogram::Find(uint32_t key) const {
    const size_t mask = m_nCapacity - 1;
    size_t i = HashSlot(key, m_nCapacity);
    while (m_keys[i] != kEmpty && m_keys[i] != key)
        i = (i + 1) & mask;
    return i;
}

// Exact colours need no stored sums: key 0x102030 counted 3 times gives 48, 96 and 144.
CColorHistogram::Sums CColorHistogram::SumsAt(size_t slot) const {
    if (m_nShift > 0)
        return m_sums[slot];
    const uint32_t key = m_keys[slot];
    const uint64_t count = m_counts[slot];
    return {uint64_t(RedOf(key)) * count, uint64_t(GreenOf(key)) * count,
            uint64_t(BlueOf(key)) * count};
}

void CColorHistogram::Rehash(size_t capacity, int shift) {
    // Counts and sums are left uninitialised: a slot's are set when its key is.
    std::unique_ptr<uint32_t[]> oldKeys(new uint32_t[capacity]);
    std::unique_ptr<uint64_t[]> oldCounts(new uint64_t[capacity]);
    oldKeys.swap(m_keys);
    oldCounts.swap(m_counts);
    const size_t oldCapacity = m_nCapacity;
    m_nCapacity = capacity;
    for (size_t i = 0; i < capacity; ++i)
        m_keys[i] = kEmpty;
    std::unique_ptr<Sums[]> oldSums(shift > 0 ? new Sums[capacity] : nullptr);
    oldSums.swap(m_sums);
    const int oldShift = m_nShift;
    m_nUsed = 0;
    m_nShift = shift;
    for (size_t k = 0; k < oldCapacity; ++k) {
        const uint32_t fromKey = oldKeys[k];
        const uint64_t fromCount = oldCounts[k];
        if (fromKey == kEmpty)
            continue;
        // Keys already lack oldShift bits, so only the difference is dropped.
        const uint32_t key = KeyOf(fromKey, shift - oldShift);
        const size_t i = Find(key);
        const bool fresh = m_keys[i] == kEmpty;
        if (fresh) {
            m_keys[i] = key;
            m_counts[i] = 0;
            ++m_nUsed;
        }
        m_counts[i] += fromCount;
        if (shift == 0)
            continue;
        // Sums come from the key before coarsening. At shift 1, red 4 seen twice and red 5 once
        // meet at key value 2, with sum 13 and count 3.
        const Sums sums = oldShift > 0 ? oldSums[k]
                                       : Sums{uint64_t(RedOf(fromKey)) * fromCount,
                                              uint64_t(GreenOf(fromKey)) * fromCount,
                                              uint64_t(BlueOf(fromKey)) * fromCount};
        Sums& total = m_sums[i];
        if (fresh) {
            total = sums;
        } else {
            total.red += sums.red;
            total.green += sums.green;
            total.blue += sums.blue;
        }
    }
}

void CColorHistogram::Add(uint32_t rgb, uint64_t count) {
    const uint32_t key = KeyOf(rgb, m_nShift);
    size_t i = Find(key);
    if (m_keys[i] == kEmpty) {
        if (m_nUsed + 1 > kMaxEntries) {
            // Coarser colours until the table has room again; the loop ends at one colour
            // per channel value of 0.
            int shift = m_nShift;
            // Going down to half the limit leaves room for many new colours before another costly
            // pass.
            do
                Rehash(m_nCapacity, ++shift);
            while (m_nUsed + 1 > kMaxEntries / 2 && shift < 8);
            // The key was made with the old shift, so the colour is added afresh.
            Add(rgb, count);
            return;
        }
        if ((m_nUsed + 1) * 2 > m_nCapacity) {
            Rehash(m_nCapacity * 2, m_nShift);
            // The earlier slot index belonged to the smaller table.
            i = Find(key);
        }
        m_keys[i] = key;
        m_counts[i] = 0;
        if (m_nShift > 0)
            m_sums[i] = Sums{0, 0, 0};
        ++m_nUsed;
    }
    m_counts[i] += count;
    if (m_nShift > 0) {
        Sums& s = m_sums[i];
        s.red += uint64_t(RedOf(rgb)) * count;
        s.green += uint64_t(GreenOf(rgb)) * count;
        s.blue += uint64_t(BlueOf(rgb)) * count;
    }
}

std::vector<CColorHistogram::Entry> CColorHistogram::Entries() const {
    std::vector<Entry> out;
    out.reserve(m_nUsed);
    for (size_t i = 0; i < m_nCapacity; ++i)
        if (m_keys[i] != kEmpty) {
            const Sums s = SumsAt(i);
            out.push_back({m_keys[i], m_counts[i], s.red, s.green, s.blue});
        }
    return out;
}

} // namespace QelQuantize
