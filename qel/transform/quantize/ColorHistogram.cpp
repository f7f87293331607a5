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

CColorHistogram::Entry& CColorHistogram::Slot(uint32_t key) {
    const size_t mask = m_slots.size() - 1;
    size_t i = HashSlot(key, m_slots.size());
    while (m_slots[i].key != kEmpty && m_slots[i].key != key)
        i = (i + 1) & mask;
    return m_slots[i];
}

void CColorHistogram::Rehash(size_t capacity, int shift) {
    std::vector<Entry> old;
    old.swap(m_slots);
    m_slots.assign(capacity, Entry{kEmpty, 0, 0, 0, 0});
    m_nUsed = 0;
    const int drop = shift - m_nShift;
    m_nShift = shift;
    for (const Entry& e : old) {
        if (e.key == kEmpty)
            continue;
        Entry& slot = Slot(KeyOf(e.key, drop));
        if (slot.key == kEmpty) {
            slot.key = KeyOf(e.key, drop);
            ++m_nUsed;
        }
        slot.count += e.count;
        slot.sumRed += e.sumRed;
        slot.sumGreen += e.sumGreen;
        slot.sumBlue += e.sumBlue;
    }
}

void CColorHistogram::Add(uint32_t rgb, uint64_t count) {
    const uint32_t key = KeyOf(rgb, m_nShift);
    Entry* slot = &Slot(key);
    if (slot->key == kEmpty) {
        if (m_nUsed + 1 > kMaxEntries) {
            // Coarser colours until the table has room again; the loop ends at one colour
            // per channel value of 0.
            int shift = m_nShift;
            do
                Rehash(m_slots.size(), ++shift);
            while (m_nUsed + 1 > kMaxEntries / 2 && shift < 8);
            Add(rgb, count);
            return;
        }
        if ((m_nUsed + 1) * 2 > m_slots.size()) {
            Rehash(m_slots.size() * 2, m_nShift);
            slot = &Slot(key);
        }
        slot->key = key;
        ++m_nUsed;
    }
    slot->count += count;
    slot->sumRed += uint64_t(RedOf(rgb)) * count;
    slot->sumGreen += uint64_t(GreenOf(rgb)) * count;
    slot->sumBlue += uint64_t(BlueOf(rgb)) * count;
}

std::vector<CColorHistogram::Entry> CColorHistogram::Entries() const {
    std::vector<Entry> out;
    out.reserve(m_nUsed);
    for (const Entry& e : m_slots)
        if (e.key != kEmpty)
            out.push_back(e);
    return out;
}

} // namespace QelQuantize
