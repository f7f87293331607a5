// The memory one image load may hold at once. Every large buffer a reader makes (the images it
// hands out, decoded pictures on their way to them, canvases, rows read ahead) is counted here
// before it is allocated and given back when it is freed; a load that would pass the limit fails
// with QEL_E_TOOLARGE instead. A caller may hand its own budget to a load to read what the load
// held, or to go on counting what it makes from the images afterwards.
#pragma once

#include <cstdint>

class CQelLoadBudget {
public:
    // The library's limit for one load.
    CQelLoadBudget();
    explicit CQelLoadBudget(uint64_t limit);
    CQelLoadBudget(const CQelLoadBudget&) = delete;
    CQelLoadBudget& operator=(const CQelLoadBudget&) = delete;

    // Counts bytes about to be allocated; false, counting nothing, when they would pass the
    // limit.
    bool Reserve(uint64_t bytes);
    // Gives back counted bytes that were freed.
    void Release(uint64_t bytes);

    uint64_t Limit() const { return m_limit; }
    uint64_t Used() const { return m_used; }
    // The most Used has been since the budget was made.
    uint64_t Peak() const { return m_peak; }

private:
    uint64_t m_limit;
    uint64_t m_used = 0;
    uint64_t m_peak = 0;
};

// Bytes counted against a budget for as long as the lease holds them; none without a budget.
class CQelBudgetLease {
public:
    CQelBudgetLease() = default;
    CQelBudgetLease(CQelBudgetLease&& other) noexcept { Swap(other); }
    CQelBudgetLease& operator=(CQelBudgetLease&& other) noexcept {
        if (this != &other) {
            Reset();
            Swap(other);
        }
        return *this;
    }
    ~CQelBudgetLease() { Reset(); }

    // Gives back what the lease held, then counts bytes against budget (always true without
    // one); false, holding nothing, when they would pass its limit.
    bool Take(CQelLoadBudget* budget, uint64_t bytes);
    // Gives back what the lease holds.
    void Reset();
    // Leaves the bytes counted for good (they live on in an image handed out).
    void Keep() { m_budget = nullptr, m_bytes = 0; }
    uint64_t Bytes() const { return m_bytes; }

private:
    void Swap(CQelBudgetLease& other) noexcept;

    CQelLoadBudget* m_budget = nullptr;
    uint64_t m_bytes = 0;
};
