#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "Runtime/Archive/ArchiveWorkerThread.h"
#include "Runtime/Archive/tests/support/ArchiveTestSupport.h"

namespace
{
struct Work
{
    std::atomic<bool> started{false};
    std::thread::id ranOn;
    std::atomic<int> runs{0};
    int value = 0;
};

void SlowTask(void* context)
{
    Work& w = *static_cast<Work*>(context);
    w.started.store(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    w.ranOn = std::this_thread::get_id();
    w.value = (w.runs.load() + 1) * 10;
    ++w.runs;
}
} // namespace

// A task the thread has started is waited for, and its writes are visible to the caller after Finish.
TEST(ArchiveWorkerThread, FinishWaitsForAStartedTask)
{
    if (!archivetest::HasTwoProcessors())
        GTEST_SKIP() << "the worker takes tasks only where two processors can run them";
    ArchiveWorkerThread worker;
    Work work;
    for (int i = 1; i <= 3; ++i)
    {
        work.started.store(false);
        ASSERT_TRUE(worker.Begin(&SlowTask, &work));
        while (!work.started.load())
            std::this_thread::yield();
        EXPECT_TRUE(worker.Finish());
        EXPECT_EQ(work.runs.load(), i);
        EXPECT_EQ(work.value, i * 10);
        EXPECT_NE(work.ranOn, std::this_thread::get_id());
    }
}

// Finished at once, a task is either run by the thread (true) or handed back unrun (false), never both
// nor neither, however the race goes.
TEST(ArchiveWorkerThread, FinishRunsOrHandsBackEachTaskExactlyOnce)
{
    if (!archivetest::HasTwoProcessors())
        GTEST_SKIP() << "the worker takes tasks only where two processors can run them";
    std::atomic<int> runs{0};
    const auto count = [](void* context) { ++*static_cast<std::atomic<int>*>(context); };
    ArchiveWorkerThread worker;
    for (int i = 1; i <= 200; ++i)
    {
        ASSERT_TRUE(worker.Begin(count, &runs));
        if (!worker.Finish())
            count(&runs);
        ASSERT_EQ(runs.load(), i);
    }
}

// Busy tells a task the thread is inside from one it has finished or that was handed back.
TEST(ArchiveWorkerThread, BusyOnlyWhileInsideATask)
{
    if (!archivetest::HasTwoProcessors())
        GTEST_SKIP() << "the worker takes tasks only where two processors can run them";
    ArchiveWorkerThread worker;
    EXPECT_FALSE(worker.Busy());
    // The task stays inside until the test has looked, however late the test thread is scheduled.
    struct Gate
    {
        std::atomic<bool> inside{false};
        std::atomic<bool> release{false};
    } gate;
    const auto held = [](void* context)
    {
        Gate& g = *static_cast<Gate*>(context);
        g.inside.store(true);
        while (!g.release.load())
            std::this_thread::yield();
    };
    ASSERT_TRUE(worker.Begin(held, &gate));
    while (!gate.inside.load())
        std::this_thread::yield();
    EXPECT_TRUE(worker.Busy());
    gate.release.store(true);
    EXPECT_TRUE(worker.Finish());
    EXPECT_FALSE(worker.Busy());
    std::atomic<int> runs{0};
    ASSERT_TRUE(worker.Begin([](void* context) { ++*static_cast<std::atomic<int>*>(context); }, &runs));
    if (!worker.Finish())
    {
        EXPECT_EQ(runs.load(), 0);
    }
    EXPECT_FALSE(worker.Busy());
}

TEST(ArchiveWorkerThread, StartsAgainAfterStop)
{
    if (!archivetest::HasTwoProcessors())
        GTEST_SKIP() << "the worker takes tasks only where two processors can run them";
    ArchiveWorkerThread worker;
    worker.Stop();
    for (int i = 1; i <= 2; ++i)
    {
        Work work;
        ASSERT_TRUE(worker.Begin(&SlowTask, &work));
        while (!work.started.load())
            std::this_thread::yield();
        EXPECT_TRUE(worker.Finish());
        EXPECT_EQ(work.runs.load(), 1);
        EXPECT_NE(work.ranOn, std::this_thread::get_id());
        worker.Stop();
    }
}

TEST(ArchiveWorkerThread, GoesAwayWithAndWithoutATaskRun)
{
    if (!archivetest::HasTwoProcessors())
        GTEST_SKIP() << "the worker takes tasks only where two processors can run them";
    {
        ArchiveWorkerThread unused;
    }
    Work work;
    {
        ArchiveWorkerThread worker;
        ASSERT_TRUE(worker.Begin(&SlowTask, &work));
        while (!work.started.load())
            std::this_thread::yield();
    }
    EXPECT_EQ(work.runs.load(), 1);
}

TEST(ArchiveWorkerThread, RefusesTasksOnOneProcessor)
{
    const archivetest::OneProcessor one;
    ArchiveWorkerThread worker;
    std::atomic<int> runs{0};
    EXPECT_FALSE(worker.Begin([](void* context) { ++*static_cast<std::atomic<int>*>(context); }, &runs));
    EXPECT_EQ(runs.load(), 0);
}
