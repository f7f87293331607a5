// Library-internal: draws the entries of a list one by one, each pick among the first `window`
// entries still in the list, the others keeping their order. Only the window is ever shifted,
// so a pick costs O(window) rather than O(list). Not exported.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace QelImgEffectLib::detail {

template <class T> class OrderedPicker {
public:
    OrderedPicker(std::vector<T> entries, size_t window)
        : m_rest(std::move(entries)), m_window(std::max<size_t>(window, 1)) {
        Refill();
    }
    size_t Remaining() const { return m_head.size() + (m_rest.size() - m_next); }
    // Entries a pick may choose from: min(remaining, window).
    size_t Choices() const { return m_head.size(); }
    // Removes and returns entry `index` (< Choices()).
    T Take(size_t index) {
        const T value = m_head[index];
        m_head.erase(m_head.begin() + std::ptrdiff_t(index));
        Refill();
        return value;
    }

private:
    void Refill() {
        while (m_head.size() < m_window && m_next < m_rest.size())
            m_head.push_back(m_rest[m_next++]);
    }

    std::vector<T> m_rest;
    size_t m_next = 0;
    size_t m_window;
    std::vector<T> m_head;
};

} // namespace QelImgEffectLib::detail
