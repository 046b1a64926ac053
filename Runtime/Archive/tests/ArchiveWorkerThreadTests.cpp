#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "Runtime/Archive/ArchiveWorkerThread.h"
#include "Runtime/Archive/tests/ArchiveTestSupport.h"

namespace
{
struct Work
{
    std::thread::id ranOn;
    int runs = 0;
    int value = 0;
};
} // namespace

// Each task runs on the worker, one after the other, and Finish returns only once the task has: the
// task's writes are visible to the caller after it.
TEST(ArchiveWorkerThread, RunsEachTaskOnItsThreadAndFinishWaitsForIt)
{
    if (!archivetest::HasTwoProcessors())
        GTEST_SKIP() << "the worker takes tasks only where two processors can run them";
    ArchiveWorkerThread worker;
    Work work;
    const auto task = [](void* context)
    {
        Work& w = *static_cast<Work*>(context);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        w.ranOn = std::this_thread::get_id();
        ++w.runs;
        w.value = w.runs * 10;
    };
    for (int i = 1; i <= 3; ++i)
    {
        ASSERT_TRUE(worker.Begin(task, &work));
        worker.Finish();
        EXPECT_EQ(work.runs, i);
        EXPECT_EQ(work.value, i * 10);
        EXPECT_NE(work.ranOn, std::this_thread::get_id());
    }
}

TEST(ArchiveWorkerThread, GoesAwayWithAndWithoutATaskRun)
{
    if (!archivetest::HasTwoProcessors())
        GTEST_SKIP() << "the worker takes tasks only where two processors can run them";
    {
        ArchiveWorkerThread unused;
    }
    std::atomic<int> runs{0};
    {
        ArchiveWorkerThread worker;
        ASSERT_TRUE(worker.Begin([](void* context) { ++*static_cast<std::atomic<int>*>(context); }, &runs));
        worker.Finish();
    }
    EXPECT_EQ(runs.load(), 1);
}

TEST(ArchiveWorkerThread, RefusesTasksOnOneProcessor)
{
    const archivetest::OneProcessor one;
    ArchiveWorkerThread worker;
    int runs = 0;
    EXPECT_FALSE(worker.Begin([](void* context) { ++*static_cast<int*>(context); }, &runs));
    EXPECT_EQ(runs, 0);
}
