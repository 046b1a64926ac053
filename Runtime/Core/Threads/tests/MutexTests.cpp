#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Runtime/Core/Threads/EngineMutex.h"

namespace mutextests
{
bool TryLockOnAnotherThread(EngineMutex& mutex)
{
    bool taken = false;
    std::thread other(
        [&]
        {
            taken = mutex.TryLock();
            if (taken)
                mutex.Unlock();
        });
    other.join();
    return taken;
}
} // namespace mutextests

TEST(EngineMutex, NestedLockingFromSeveralThreadsKeepsTheSectionExclusive)
{
    constexpr int kThreads = 4;
    constexpr int kIterations = 10000;
    EngineMutex mutex;
    int counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; t++)
    {
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < kIterations; i++)
                {
                    ScopedMutexLock outer(mutex);
                    mutex.Lock();
                    ASSERT_TRUE(mutex.TryLock());
                    counter++;
                    mutex.Unlock();
                    mutex.Unlock();
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, kThreads * kIterations);
}

TEST(EngineMutex, TryLockFromAnotherThreadFailsUntilEveryLockIsReleased)
{
    EngineMutex mutex;
    EXPECT_TRUE(mutextests::TryLockOnAnotherThread(mutex));

    mutex.Lock();
    mutex.Lock();
    EXPECT_FALSE(mutextests::TryLockOnAnotherThread(mutex));
    mutex.Unlock();
    EXPECT_FALSE(mutextests::TryLockOnAnotherThread(mutex)) << "one lock is still held";
    mutex.Unlock();
    EXPECT_TRUE(mutextests::TryLockOnAnotherThread(mutex));
}

TEST(EngineMutex, ScopedLockHoldsTheMutexForItsScope)
{
    EngineMutex mutex;
    {
        ScopedMutexLock lock(mutex);
        EXPECT_FALSE(mutextests::TryLockOnAnotherThread(mutex));
    }
    EXPECT_TRUE(mutextests::TryLockOnAnotherThread(mutex));
}
