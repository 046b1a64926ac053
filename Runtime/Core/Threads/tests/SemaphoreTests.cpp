#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "Runtime/Core/Threads/Semaphore.h"

namespace semaphoretests
{
using std::chrono::milliseconds;

// Shows whether a wait blocks: the short wait a blocked waiter must outlast, and the long one within which
// a released waiter must return.
constexpr milliseconds kStillBlocked{50};
constexpr milliseconds kReleased{5000};

// One thread inside WaitForSignal, observed with bounded waits.
class Waiter
{
public:
    explicit Waiter(Semaphore& semaphore)
        : m_Semaphore(semaphore), m_Thread(
                                      [this, &semaphore]
                                      {
                                          m_Entering.store(true);
                                          semaphore.WaitForSignal();
                                          std::lock_guard<std::mutex> lock(m_Mutex);
                                          m_Returned = true;
                                          m_Changed.notify_all();
                                      })
    {
    }

    // A waiter still blocked means the test failed already; releasing it lets the test end instead of hang.
    ~Waiter()
    {
        if (!ReturnsWithin(milliseconds(0)))
            m_Semaphore.Destroy();
        m_Thread.join();
    }

    // True once the thread runs and is about to wait; a short grace then covers the last few
    // instructions before it blocks.
    bool IsEntering() const { return m_Entering.load(); }

    bool ReturnsWithin(milliseconds time)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        return m_Changed.wait_for(lock, time, [this] { return m_Returned; });
    }

private:
    Semaphore& m_Semaphore;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_Returned = false;
    std::atomic<bool> m_Entering{false};
    std::thread m_Thread;
};

class SemaphoreTest : public testing::Test
{
protected:
    void SetUp() override { m_Semaphore.Create(); }

    Semaphore m_Semaphore;
};
} // namespace semaphoretests

using semaphoretests::SemaphoreTest;
using semaphoretests::Waiter;

TEST_F(SemaphoreTest, EachSignalFromAnotherThreadReleasesOneWait)
{
    constexpr int kSignals = 1000;
    std::thread producer(
        [this]
        {
            for (int i = 0; i < kSignals; i++)
                m_Semaphore.Signal();
        });
    for (int i = 0; i < kSignals; i++)
        m_Semaphore.WaitForSignal();
    producer.join();

    Waiter waiter(m_Semaphore);
    EXPECT_FALSE(waiter.ReturnsWithin(semaphoretests::kStillBlocked)) << "a signal was counted twice";
    m_Semaphore.Signal();
    EXPECT_TRUE(waiter.ReturnsWithin(semaphoretests::kReleased));
}

TEST_F(SemaphoreTest, ResetDropsPendingSignals)
{
    for (int i = 0; i < 3; i++)
        m_Semaphore.Signal();
    m_Semaphore.Reset();

    Waiter waiter(m_Semaphore);
    EXPECT_FALSE(waiter.ReturnsWithin(semaphoretests::kStillBlocked));
    m_Semaphore.Signal();
    EXPECT_TRUE(waiter.ReturnsWithin(semaphoretests::kReleased));
}

TEST_F(SemaphoreTest, ResetReleasesCurrentWaitersWithoutTakingLaterSignals)
{
    Waiter waiter(m_Semaphore);
    ASSERT_FALSE(waiter.ReturnsWithin(semaphoretests::kStillBlocked));
    m_Semaphore.Reset();
    m_Semaphore.Signal();
    EXPECT_TRUE(waiter.ReturnsWithin(semaphoretests::kReleased));

    // The signal after the reset is still pending for the next wait.
    Waiter next(m_Semaphore);
    EXPECT_TRUE(next.ReturnsWithin(semaphoretests::kReleased));
}

TEST_F(SemaphoreTest, DestroyReleasesABlockedWaiterAndLaterWaitsReturnAtOnce)
{
    Waiter waiter(m_Semaphore);
    ASSERT_FALSE(waiter.ReturnsWithin(semaphoretests::kStillBlocked));
    m_Semaphore.Destroy();
    EXPECT_TRUE(waiter.ReturnsWithin(semaphoretests::kReleased));

    m_Semaphore.Signal();
    Waiter late(m_Semaphore);
    EXPECT_TRUE(late.ReturnsWithin(semaphoretests::kReleased));

    m_Semaphore.Create();
    Waiter afterCreate(m_Semaphore);
    EXPECT_FALSE(afterCreate.ReturnsWithin(semaphoretests::kStillBlocked)) << "a signal survived Destroy";
    m_Semaphore.Signal();
    EXPECT_TRUE(afterCreate.ReturnsWithin(semaphoretests::kReleased));
}

TEST(Semaphore, WaitingOnOneNeverCreatedReturnsAtOnce)
{
    Semaphore semaphore;
    Waiter waiter(semaphore);
    EXPECT_TRUE(waiter.ReturnsWithin(semaphoretests::kReleased));
}

TEST(Semaphore, DestroyingItWhileThreadsWaitReturnsOnlyOnceTheyHaveLeft)
{
    constexpr int kRounds = 20;
    constexpr int kWaiters = 8;
    int touchedAfterDestruction = 0;
    int returned = 0;
    for (int round = 0; round < kRounds; round++)
    {
        // The object lives in storage of the test's own, which keeps its bytes after the destructor: a
        // waiter that still locked the mutex or counted itself out afterwards would change them.
        alignas(Semaphore) unsigned char storage[sizeof(Semaphore)];
        Semaphore* semaphore = new (storage) Semaphore();
        semaphore->Create();
        std::vector<std::unique_ptr<Waiter>> waiters;
        for (int i = 0; i < kWaiters; i++)
            waiters.push_back(std::make_unique<Waiter>(*semaphore));
        // Destroying it before a waiter has even started would make that waiter touch freed memory.
        for (const std::unique_ptr<Waiter>& waiter : waiters)
        {
            while (!waiter->IsEntering())
                std::this_thread::yield();
        }
        ASSERT_FALSE(waiters[0]->ReturnsWithin(semaphoretests::kStillBlocked));

        semaphore->~Semaphore();
        std::array<unsigned char, sizeof(Semaphore)> atDestruction;
        std::memcpy(atDestruction.data(), storage, sizeof(storage));
        for (const std::unique_ptr<Waiter>& waiter : waiters)
            returned += waiter->ReturnsWithin(semaphoretests::kReleased);
        touchedAfterDestruction += std::memcmp(atDestruction.data(), storage, sizeof(storage)) != 0;
    }
    EXPECT_EQ(returned, kRounds * kWaiters);
    EXPECT_EQ(touchedAfterDestruction, 0);
}
