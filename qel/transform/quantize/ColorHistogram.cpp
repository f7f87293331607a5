#include "qel/transform/quantize/ColorHistogram.h"

#include "qel/transform/quantize/ColorMetric.h"

namespace QelQuantize {

namespace {

constexpr size_t kInitialSlots = 4096;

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

size_t CColorHistogram::Slot(uint32_t key) const {
    const size_t mask = m_keys.size() - 1;
    size_t i = HashSlot(key, m_keys.size());
    while (m_keys[i] != kEmpty && m_keys[i] != key)
        i = (i + 1) & mask;
    return i;
}

CColorHistogram::Sums CColorHistogram::SumsAt(size_t slot) const {
    if (m_nShift > 0)
        return m_sums[slot];
    const uint32_t key = m_keys[slot];
    const uint64_t count = m_counts[slot];
    return {uint64_t(RedOf(key)) * count, uint64_t(GreenOf(key)) * count,
            uint64_t(BlueOf(key)) * count};
}

void CColorHistogram::Rehash(size_t capacity, int shift) {
    std::vector<uint32_t> oldKeys(capacity, kEmpty);
    oldKeys.swap(m_keys);
    // Left uninitialised: a slot's counts are set when its key is.
    std::unique_ptr<uint64_t[]> oldCounts(new uint64_t[capacity]);
    oldCounts.swap(m_counts);
    std::unique_ptr<Sums[]> oldSums(shift > 0 ? new Sums[capacity] : nullptr);
    oldSums.swap(m_sums);
    const int oldShift = m_nShift;
    m_nUsed = 0;
    m_nShift = shift;
    for (size_t k = 0; k < oldKeys.size(); ++k) {
        if (oldKeys[k] == kEmpty)
            continue;
        const uint32_t key = KeyOf(oldKeys[k], shift - oldShift);
        const size_t i = Slot(key);
        const bool fresh = m_keys[i] == kEmpty;
        if (fresh) {
            m_keys[i] = key;
            m_counts[i] = 0;
            ++m_nUsed;
        }
        m_counts[i] += oldCounts[k];
        if (shift == 0)
            continue;
        const uint32_t oldKey = oldKeys[k];
        const Sums from = oldShift > 0 ? oldSums[k]
                                       : Sums{uint64_t(RedOf(oldKey)) * oldCounts[k],
                                              uint64_t(GreenOf(oldKey)) * oldCounts[k],
                                              uint64_t(BlueOf(oldKey)) * oldCounts[k]};
        Sums& to = m_sums[i];
        if (fresh) {
            to = from;
        } else {
            to.red += from.red;
            to.green += from.green;
            to.blue += from.blue;
        }
    }
}

void CColorHistogram::Add(uint32_t rgb, uint64_t count) {
    const uint32_t key = KeyOf(rgb, m_nShift);
    size_t i = Slot(key);
    if (m_keys[i] == kEmpty) {
        if (m_nUsed + 1 > kMaxEntries) {
            // Coarser colours until the table has room again; the loop ends at one colour
            // per channel value of 0.
            int shift = m_nShift;
            do
                Rehash(m_keys.size(), ++shift);
            while (m_nUsed + 1 > kMaxEntries / 2 && shift < 8);
            Add(rgb, count);
            return;
        }
        if ((m_nUsed + 1) * 2 > m_keys.size()) {
            Rehash(m_keys.size() * 2, m_nShift);
            i = Slot(key);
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
    for (size_t i = 0; i < m_keys.size(); ++i)
        if (m_keys[i] != kEmpty) {
            const Sums s = SumsAt(i);
            out.push_back({m_keys[i], m_counts[i], s.red, s.green, s.blue});
        }
    return out;
}

} // namespace QelQuantize
