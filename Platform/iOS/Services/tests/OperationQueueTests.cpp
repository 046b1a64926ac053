#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "Platform/iOS/Services/OperationQueue.h"

namespace
{
TEST(OperationQueue, RunsEveryOperationWithNoMoreAtOnceThanItsLimitInQueueOrder)
{
    struct Case
    {
        int limit;
        bool ordered;
    };
    for (const Case c : {Case{1, true}, Case{3, false}})
    {
        std::mutex mutex;
        std::condition_variable changed;
        int running = 0;
        int most = 0;
        std::vector<int> order;
        {
            ios::OperationQueue queue("test.Queue", c.limit);
            for (int i = 0; i < 12; i++)
            {
                queue.AddOperation(
                    [&, i]
                    {
                        {
                            std::lock_guard<std::mutex> lock(mutex);
                            most = std::max(most, ++running);
                        }
                        std::this_thread::sleep_for(std::chrono::milliseconds(2));
                        std::lock_guard<std::mutex> lock(mutex);
                        running--;
                        order.push_back(i);
                        changed.notify_all();
                    });
            }
            std::unique_lock<std::mutex> lock(mutex);
            ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return order.size() == 12; }));
        }
        EXPECT_LE(most, c.limit);
        if (c.ordered)
        {
            for (int i = 0; i < 12; i++)
                EXPECT_EQ(i, order[i]);
        }
    }
}
} // namespace
