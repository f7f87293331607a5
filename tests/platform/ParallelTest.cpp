/*
 * Runs the two parallel loops with small callbacks that record what they were given, and inspects
 * the records on the calling thread after the loop returns. ParallelFor passes an item and a
 * worker index; ParallelAhead makes items that a second callback then takes in order. Records
 * shared between workers are atomic, while those of the take callback are plain and rely on takes
 * never overlapping.
 */
#include "platform/Parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

TEST(ParallelForTest, CallsEveryItemOnceWithAWorkerInRange) {
    // Zero items must return without a call, and the small counts may leave some workers idle.
    for (const size_t count : {size_t(0), size_t(1), size_t(3), size_t(1000)}) {
        std::vector<std::atomic<int>> calls(count);
        std::atomic<bool> badWorker{false};
        ParallelFor(count, [&](size_t item, int worker) {
            if (worker < 0 || worker >= ParallelThreads())
                badWorker = true;
            ++calls[item];
        });
        EXPECT_FALSE(badWorker) << count;
        for (size_t i = 0; i < count; ++i)
            ASSERT_EQ(calls[i], 1) << "item " << i << " of " << count;
    }
}

TEST(ParallelForTest, StateKeptPerWorkerIsNeverShared) {
    // Each worker appends to its own list without a lock; a shared list would lose items.
    std::vector<std::vector<size_t>> perWorker(static_cast<size_t>(ParallelThreads()));
    ParallelFor(5000, [&](size_t item, int worker) { perWorker[size_t(worker)].push_back(item); });
    size_t total = 0;
    for (const auto& list : perWorker)
        total += list.size();
    EXPECT_EQ(total, 5000u);
}

TEST(ParallelForTest, AThrowingItemStopsTheRestAndRethrowsOnTheCaller) {
    std::atomic<int> started{0};
    EXPECT_THROW(ParallelFor(100000,
                             [&](size_t item, int) {
                                 ++started;
                                 if (item == 10)
                                     throw std::runtime_error("item 10");
                                 // Items that take a moment, so the rest cannot all finish while
                                 // the throw unwinds (slow under the sanitizers).
                                 std::this_thread::sleep_for(std::chrono::microseconds(20));
                             }),
                 std::runtime_error);
    // Items already under way when item 10 throws still count, so the exact number varies and only
    // a shortfall can be checked.
    EXPECT_LT(started.load(), 100000);
}

TEST(ParallelAheadTest, TakesEveryItemInOrderAfterItIsMade) {
    constexpr size_t kCount = 100;
    std::vector<std::atomic<bool>> made(kCount);
    std::vector<size_t> taken;
    bool takenUnmade = false;
    EXPECT_TRUE(ParallelAhead(
        kCount, [&](size_t item, int) { made[item] = true; },
        [&](size_t item) {
            // Once set, the flag stays set, so one early take among the hundred is enough to fail
            // the test.
            takenUnmade = takenUnmade || !made[item];
            taken.push_back(item);
            return true;
        }));
    EXPECT_FALSE(takenUnmade);
    ASSERT_EQ(taken.size(), kCount);
    for (size_t i = 0; i < kCount; ++i)
        EXPECT_EQ(taken[i], i);
}

TEST(ParallelAheadTest, AFalseTakeStopsTheRest) {
    std::vector<size_t> taken;
    EXPECT_FALSE(ParallelAhead(
        100, [](size_t, int) {},
        [&](size_t item) {
            taken.push_back(item);
            // Item 30 is recorded before its take returns false, so items 0 to 30 leave 31
            // entries.
            return item < 30;
        }));
    EXPECT_EQ(taken.size(), 31u);
}
