#include "animation/export/StepThread.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Steps run one after another in the order handed over, on the thread or (none wanted) where
// they are handed over; a result or what a step threw reaches whoever waits for it.
TEST(StepThread, RunsTheStepsInTurnAndHandsBackWhatTheyGive) {
    for (bool wanted : {true, false}) {
        std::vector<int> order;
        std::vector<std::thread::id> where;
        std::vector<std::future<BOOL>> done;
        {
            CStepThread thread(wanted);
            for (int i = 0; i < 20; ++i)
                done.push_back(thread.Start([&, i] {
                    order.push_back(i);
                    where.push_back(std::this_thread::get_id());
                    if (i == 7)
                        throw std::runtime_error("step 7");
                    return i % 2 ? TRUE : FALSE;
                }));
        } // the steps still waiting run before the thread ends
        ASSERT_EQ(order.size(), 20u);
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(order[size_t(i)], i);
            EXPECT_EQ(where[size_t(i)] == std::this_thread::get_id(), !wanted) << i;
            if (i == 7)
                EXPECT_THROW(done[size_t(i)].get(), std::runtime_error);
            else
                EXPECT_EQ(done[size_t(i)].get(), i % 2 ? TRUE : FALSE) << i;
        }
    }
}

} // namespace
