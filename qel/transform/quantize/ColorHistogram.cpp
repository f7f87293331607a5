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

void CColorHistogram::Rehash(size_t capacity, int shift) {
    std::vector<uint32_t> oldKeys(capacity, kEmpty);
    oldKeys.swap(m_keys);
    // Left uninitialised: a slot's sums are set when its key is.
    std::unique_ptr<Sums[]> oldSums(new Sums[capacity]);
    oldSums.swap(m_sums);
    m_nUsed = 0;
    const int drop = shift - m_nShift;
    m_nShift = shift;
    for (size_t k = 0; k < oldKeys.size(); ++k) {
        if (oldKeys[k] == kEmpty)
            continue;
        const uint32_t key = KeyOf(oldKeys[k], drop);
        const size_t i = Slot(key);
        const Sums& from = oldSums[k];
        Sums& to = m_sums[i];
        if (m_keys[i] == kEmpty) {
            m_keys[i] = key;
            to = from;
            ++m_nUsed;
            continue;
        }
        to.count += from.count;
        to.red += from.red;
        to.green += from.green;
        to.blue += from.blue;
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
        m_sums[i] = Sums{0, 0, 0, 0};
        ++m_nUsed;
    }
    Sums& s = m_sums[i];
    s.count += count;
    s.red += uint64_t(RedOf(rgb)) * count;
    s.green += uint64_t(GreenOf(rgb)) * count;
    s.blue += uint64_t(BlueOf(rgb)) * count;
}

std::vector<CColorHistogram::Entry> CColorHistogram::Entries() const {
    std::vector<Entry> out;
    out.reserve(m_nUsed);
    for (size_t i = 0; i < m_keys.size(); ++i)
        if (m_keys[i] != kEmpty)
            out.push_back(
                {m_keys[i], m_sums[i].count, m_sums[i].red, m_sums[i].green, m_sums[i].blue});
    return out;
}

} // namespace QelQuantize
