/*
 * Keeps a running byte count against a limit, and ties counted bytes to the lifetime of a lease,
 * which returns them on reset.
 */
#include "qel/imageio/QelLoadBudget.h"

#include "qel/imageio/detail/Limits.h"

#include <algorithm>
#include <utility>

CQelLoadBudget::CQelLoadBudget() : m_limit(QelImageIO::kMaxLoadBytes) {}

CQelLoadBudget::CQelLoadBudget(uint64_t limit) : m_limit(limit) {}

bool CQelLoadBudget::Reserve(uint64_t bytes) {
    // Subtracting instead of adding avoids wraparound: with limit 100 and 70 used, 30 more fits
    // and 31 does not.
    if (bytes > m_limit || m_used > m_limit - bytes)
        return false;
    m_used += bytes;
    m_peak = std::max(m_peak, m_used);
    return true;
}

void CQelLoadBudget::Release(uint64_t bytes) {
    m_used -= std::min(bytes, m_used);
}

bool CQelBudgetLease::Take(CQelLoadBudget* budget, uint64_t bytes) {
    // The old bytes go back first, so they don't count against the new request.
    Reset();
    if (budget && !budget->Reserve(bytes))
        return false;
    m_budget = budget;
    m_bytes = budget ? bytes : 0;
    return true;
}

void CQelBudgetLease::Reset() {
    if (m_budget)
        m_budget->Release(m_bytes);
    m_budget = nullptr;
    m_bytes = 0;
}

void CQelBudgetLease::Swap(CQelBudgetLease& other) noexcept {
    std::swap(m_budget, other.m_budget);
    std::swap(m_bytes, other.m_bytes);
}
