#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Runtime/Core/Threads/ReadWriteSpinLock.h"

TEST(ReadWriteSpinLock, TheWordCountsReadersAndMarksTheWriter)
{
    ReadWriteSpinLock lock;
    EXPECT_EQ(lock.Word(), 0u);
    lock.ReadLock();
    lock.ReadLock();
    EXPECT_EQ(lock.Word(), 2u);
    lock.ReadUnlock();
    lock.ReadUnlock();
    EXPECT_EQ(lock.Word(), 0u);
    lock.WriteLock();
    EXPECT_EQ(lock.Word(), 0xFFFFFFF1u);
    lock.WriteUnlock();
    EXPECT_EQ(lock.Word(), 0u);
}

// Eight threads, each mostly reading a pair that writers keep equal: a reader that ever saw the halves
// differ, or a lost increment, means shared and exclusive holds overlapped.
TEST(ReadWriteSpinLock, EightThreadsNeverSeeAHalfWrittenValue)
{
    constexpr int kThreads = 8;
    constexpr int kIterations = 20000;
    ReadWriteSpinLock lock;
    uint64_t first = 0;
    uint64_t second = 0;
    std::atomic<int> torn{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; t++)
    {
        threads.emplace_back(
            [&, t]
            {
                for (int i = 0; i < kIterations; i++)
                {
                    if ((i + t) % 8 == 0)
                    {
                        ScopedSpinWriteLock hold(lock);
                        ++first;
                        ++second;
                        continue;
                    }
                    ScopedSpinReadLock hold(lock);
                    if (first != second)
                        torn.fetch_add(1);
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(first, uint64_t(kThreads * kIterations / 8));
    EXPECT_EQ(second, first);
    EXPECT_EQ(lock.Word(), 0u);
}
