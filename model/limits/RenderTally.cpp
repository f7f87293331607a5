/*
 * Keeps a total of render pixels exact while frames, items and drawables join, leave or change. A
 * count passes from a frame to its items and on to their drawables, and each record's links
 * remember how often each tally holds it. A drawable also stores the units it was counted with, so
 * that leaving takes away exactly what joining added. Recount swaps that stored value in each
 * tally linked to the drawable.
 */
#include "model/limits/RenderTally.h"

#include "model/frame/AnimFrame.h"
#include "model/limits/ObjectLimits.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"

#include <algorithm>
#include <cmath>

int CTallyLinks::CountIn(const CRenderTally* tally) const {
    if (m_pFirst == tally)
        return m_nFirst;
    for (const auto& [t, count] : m_More)
        if (t == tally)
            return count;
    return 0;
}

void CTallyLinks::Add(CRenderTally* tally, int n) {
    if (n == 0)
        return;
    if (m_pFirst == tally || !m_pFirst) {
        m_pFirst = tally;
        m_nFirst += n;
    } else {
        auto it = std::find_if(m_More.begin(), m_More.end(),
                               [&](const auto& link) { return link.first == tally; });
        if (it == m_More.end())
            it = m_More.insert(m_More.end(), {tally, 0});
        it->second += n;
        if (it->second == 0)
            m_More.erase(it);
        return;
    }
    // An emptied first slot is refilled from m_More, so m_pFirst is null only when no tally counts
    // the record; IsEmpty relies on this.
    if (m_nFirst == 0) {
        m_pFirst = nullptr;
        if (!m_More.empty()) {
            std::tie(m_pFirst, m_nFirst) = m_More.back();
            m_More.pop_back();
        }
    }
}

int64_t CPixelSum::Units(double pixels) {
    // A count the limits let through lies far inside this range; the bound only keeps the
    // conversion defined for any value.
    constexpr double kBound = double(int64_t(1) << 30);
    if (!(pixels == pixels))
        return 0;
    // One pixel is 2^32 units, so the bound of 2^30 pixels becomes 2^62, which fits in 64 signed
    // bits.
    return std::llround(std::ldexp(std::clamp(pixels, -kBound, kBound), 32));
}

void CPixelSum::Add(int64_t units, int64_t times) {
    // The product over 128 bits, as magnitudes, then negated when the signs differ.
    const bool negative = (units < 0) != (times < 0);
    // Negating as unsigned is defined even for the smallest int64_t.
    const uint64_t a = units < 0 ? 0 - uint64_t(units) : uint64_t(units);
    const uint64_t b = times < 0 ? 0 - uint64_t(times) : uint64_t(times);
    const uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
    const uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
    const uint64_t ll = aLow * bLow, lh = aLow * bHigh, hl = aHigh * bLow, hh = aHigh * bHigh;
    // Collects bits 32 to 63 of the product; its own upper half is the carry into the high word.
    const uint64_t middle = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
    uint64_t low = (middle << 32) | (ll & 0xFFFFFFFFu);
    uint64_t high = hh + (lh >> 32) + (hl >> 32) + (middle >> 32);
    if (negative) {
        // Two's complement over both words: the added 1 reaches the high word only when the low
        // word becomes 0.
        low = ~low + 1;
        high = ~high + (low == 0 ? 1 : 0);
    }
    // A sum smaller than one of its parts has wrapped, which is the carry.
    const uint64_t sum = m_nLow + low;
    m_nHigh += high + (sum < low ? 1 : 0);
    m_nLow = sum;
}

double CPixelSum::InPixels() const {
    const bool negative = (m_nHigh >> 63) != 0;
    uint64_t low = m_nLow, high = m_nHigh;
    if (negative) {
        low = ~low + 1;
        high = ~high + (low == 0 ? 1 : 0);
    }
    // The high word counts in steps of 2^32 pixels and the low word in 2^-32. Rounding happens
    // only here.
    const double magnitude = std::ldexp(double(high), 32) + std::ldexp(double(low), -32);
    return negative ? -magnitude : magnitude;
}

void CRenderTally::CountFrame(CAnimFrame& frame, int n) {
    frame.m_TallyLinks.Add(this, n);
    // Walks the list as it stands now; items that come or go while the frame is counted need their
    // own CountItem call.
    for (CObjItem* item : frame.m_ObjList)
        CountItem(*item, n);
}

void CRenderTally::CountItem(CObjItem& item, int n) {
    item.m_TallyLinks.Add(this, n);
    CountDrawable(item.GetObject(), n);
}

void CRenderTally::CountDrawable(CDibObject* drawable, int n) {
    if (!drawable || n == 0)
        return;
    // A drawable no tally counts may have changed unseen: its count is taken as it joins.
    if (drawable->m_TallyLinks.IsEmpty())
        drawable->m_nTallyUnits = CPixelSum::Units(DrawablePixels(*drawable));
    drawable->m_TallyLinks.Add(this, n);
    m_Total.Add(drawable->m_nTallyUnits, n);
}

void CRenderTally::Recount(CDibObject& drawable) {
    if (drawable.m_TallyLinks.IsEmpty())
        return;
    const int64_t units = CPixelSum::Units(DrawablePixels(drawable));
    const int64_t old = drawable.m_nTallyUnits;
    if (units == old)
        return;
    drawable.m_TallyLinks.ForEach([&](CRenderTally* tally, int count) {
        // Other threads may be recounting other drawables of the same tally. CountDrawable and
        // GetTotal take no lock, so they must not overlap with this.
        const std::lock_guard guard(tally->m_TotalLock);
        tally->m_Total.Add(old, -count);
        tally->m_Total.Add(units, count);
    });
    drawable.m_nTallyUnits = units;
}

int64_t CRenderTally::CountedUnits(const CDibObject& drawable) {
    return drawable.m_nTallyUnits;
}

int CRenderTally::CountOf(const CObjItem& item) const {
    return item.m_TallyLinks.CountIn(this);
}

int CRenderTally::CountOf(const CDibObject& drawable) const {
    return drawable.m_TallyLinks.CountIn(this);
}

double DrawablePixels(const CDibObject& drawable) {
    double pixels = 0;
    return CheckDrawable(drawable, &pixels) == ELimit::kNone ? pixels : 0;
}
