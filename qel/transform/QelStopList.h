// A sorted array of gradient stops with an explicit capacity, as the gradient definition keeps
// its colour and transparency stops: the array grows by a given number of entries when full.
#pragma once

#include "platform/WinTypes.h"

#include <algorithm>
#include <limits>
#include <memory>

template <class Stop> class QelStopList {
public:
    // Counts are 16-bit in the definition.
    static constexpr int kMaxCount = std::numeric_limits<SHORT>::max();

    QelStopList() = default;
    QelStopList(const QelStopList& other) { *this = other; }
    QelStopList& operator=(const QelStopList& other) {
        if (this == &other)
            return *this;
        std::unique_ptr<Stop[]> stops;
        if (other.m_nCapacity > 0) {
            stops = std::make_unique<Stop[]>(static_cast<size_t>(other.m_nCapacity));
            std::copy_n(other.m_pStops.get(), other.m_nCount, stops.get());
        }
        m_pStops = std::move(stops);
        m_nCount = other.m_nCount;
        m_nCapacity = other.m_nCapacity;
        return *this;
    }

    int Count() const { return m_nCount; }
    int Capacity() const { return m_nCapacity; }
    const Stop& operator[](int i) const { return m_pStops[i]; }
    Stop& operator[](int i) { return m_pStops[i]; }
    const Stop* begin() const { return m_pStops.get(); }
    const Stop* end() const { return m_pStops.get() + m_nCount; }

    // Drops every stop and makes room for capacity entries.
    void Reset(int capacity) {
        capacity = std::clamp(capacity, 0, kMaxCount);
        m_pStops = capacity > 0 ? std::make_unique<Stop[]>(static_cast<size_t>(capacity)) : nullptr;
        m_nCount = 0;
        m_nCapacity = capacity;
    }

    bool HasAt(LONG position) const {
        return std::any_of(begin(), end(), [&](const Stop& s) { return s.nPosition == position; });
    }

    // Inserts behind every stop at or before the new position; -1 when the count is at its
    // 16-bit limit. A full array grows by growth entries, and by one when growth is 0 or less:
    // growing by nothing would write past the array.
    int Insert(const Stop& stop, int growth) {
        if (m_nCount >= kMaxCount)
            return -1;
        if (m_nCount >= m_nCapacity)
            Grow(std::min(m_nCapacity + std::max(growth, 1), kMaxCount));
        const Stop* at = std::find_if(begin(), end(),
                                      [&](const Stop& s) { return s.nPosition > stop.nPosition; });
        const int index = static_cast<int>(at - begin());
        std::copy_backward(m_pStops.get() + index, m_pStops.get() + m_nCount,
                           m_pStops.get() + m_nCount + 1);
        m_pStops[index] = stop;
        ++m_nCount;
        return index;
    }

    bool Remove(int index) {
        if (index < 0 || index >= m_nCount)
            return false;
        std::copy(m_pStops.get() + index + 1, m_pStops.get() + m_nCount, m_pStops.get() + index);
        --m_nCount;
        return true;
    }

    // -1 for an index outside the stops; the index unchanged when the stop is already there or
    // another stop holds that exact position; else the stop's new index.
    int Move(int index, LONG position, int growth) {
        if (index < 0 || index >= m_nCount)
            return -1;
        if (m_pStops[index].nPosition == position || HasAt(position))
            return index;
        Stop moved = m_pStops[index];
        moved.nPosition = position;
        Remove(index);
        return Insert(moved, growth);
    }

private:
    void Grow(int capacity) {
        auto stops = std::make_unique<Stop[]>(static_cast<size_t>(capacity));
        std::copy_n(m_pStops.get(), m_nCount, stops.get());
        m_pStops = std::move(stops);
        m_nCapacity = capacity;
    }

    std::unique_ptr<Stop[]> m_pStops;
    int m_nCount = 0;
    int m_nCapacity = 0;
};
