#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <pthread.h>
#include <sched.h>
#include <string>
#include <vector>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/Clock.h"
#include "Runtime/Core/Threads/EngineThread.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Testing/LogCapture.h"

namespace enginethreadtests
{
// What an entry function saw of itself while running.
struct Observation
{
    void* userData = nullptr;
    bool running = false;
    bool quitRequested = true;
    std::string kernelName;
    std::string engineName;
};

void* Observe(void* userData)
{
    Observation* observation = static_cast<Observation*>(userData);
    observation->userData = userData;
    char name[64] = {};
    pthread_getname_np(pthread_self(), name, sizeof(name));
    observation->kernelName = name;
    const char* engineName = EngineThread::CurrentThreadName();
    observation->engineName = engineName != nullptr ? engineName : "<none>";
    return userData;
}

void* RunUntilQuitRequested(void* userData)
{
    EngineThread* thread = static_cast<EngineThread*>(userData);
    while (!thread->IsQuitRequested())
        EngineThread::SleepSeconds(0.001);
    return nullptr;
}

std::vector<std::string> Messages(const LogCapture& capture)
{
    std::vector<std::string> messages;
    for (const LogCapture::Entry& entry : capture.Entries())
        messages.push_back(entry.message);
    return messages;
}
} // namespace enginethreadtests

TEST(EngineThread, StartsANamedThreadThatRunsItsEntryAndJoins)
{
    enginethreadtests::Observation observation;
    EngineThread thread;
    thread.SetName("AsyncReadManagerThread");
    ASSERT_TRUE(thread.Start(&enginethreadtests::Observe, &observation));
    thread.Join();

    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(observation.userData, &observation);
    EXPECT_EQ(observation.kernelName, "AsyncReadManage");
    EXPECT_EQ(observation.engineName, "AsyncReadManagerThread");
    EXPECT_STREQ(thread.GetName(), "AsyncReadManagerThread");
    EXPECT_EQ(EngineThread::CurrentThreadName(), nullptr);
}

TEST(EngineThread, RunsUntilJoinRequestsQuitAndCanBeStartedAgain)
{
    EngineThread thread;
    for (int round = 0; round < 2; round++)
    {
        ASSERT_TRUE(thread.Start(&enginethreadtests::RunUntilQuitRequested, &thread));
        EXPECT_TRUE(thread.IsRunning());
        EXPECT_FALSE(thread.IsQuitRequested()) << "round " << round;
        thread.Join(1);
        EXPECT_FALSE(thread.IsRunning());
        EXPECT_TRUE(thread.IsQuitRequested());
    }

    ASSERT_TRUE(thread.Start(&enginethreadtests::RunUntilQuitRequested, &thread));
    thread.RequestQuit();
    thread.Join();
    EXPECT_FALSE(thread.IsRunning());
}

TEST(EngineThread, ClearsRunningItselfWhenTheEntryReturns)
{
    EngineThread thread;
    ASSERT_TRUE(thread.Start([](void*) -> void* { return nullptr; }, nullptr));
    const uint64_t deadline = MachAbsoluteTime() + 5000000000ull;
    while (thread.IsRunning() && MachAbsoluteTime() < deadline)
        EngineThread::SleepSeconds(0.001);
    EXPECT_FALSE(thread.IsRunning());
    thread.Join();
}

TEST(EngineThread, OnlyTheRecordedThreadIsTheMainThread)
{
    // The test runner records its own thread as the main thread, as the player does.
    EXPECT_TRUE(CurrentThreadIsMainThread());
    EXPECT_TRUE(pthread_equal(CurrentThreadID(), pthread_self()));

    static std::atomic<bool> workerIsMain{true};
    EngineThread thread;
    ASSERT_TRUE(thread.Start(
        [](void*) -> void*
        {
            workerIsMain.store(CurrentThreadIsMainThread());
            return nullptr;
        },
        nullptr));
    thread.Join();
    EXPECT_FALSE(workerIsMain.load());
}

TEST(EngineThread, JoiningANeverStartedThreadDoesNothing)
{
    LogCapture capture;
    EngineThread thread;
    thread.Join();
    thread.Join(1);
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_FALSE(thread.IsQuitRequested());
    EXPECT_TRUE(capture.Entries().empty());
}

TEST(EngineThread, SelfJoinReportsBothErrorsAndDropsTheHandle)
{
    // Detached by the failed join, the thread may still be finishing after the test: the object must outlive it.
    static EngineThread thread;
    static std::atomic<bool> started{false};
    static std::atomic<bool> joined{false};
    started.store(false);
    joined.store(false);
    thread.SetName("SelfJoiner");
    LogCapture capture;

    // The join must wait until Start is done with the handle it drops.
    ASSERT_TRUE(thread.Start(
        [](void*) -> void*
        {
            while (!started.load())
                EngineThread::SleepSeconds(0.001);
            thread.Join();
            joined.store(true);
            return nullptr;
        },
        nullptr));
    started.store(true);
    const uint64_t deadline = MachAbsoluteTime() + 5000000000ull;
    while (!joined.load() && MachAbsoluteTime() < deadline)
        EngineThread::SleepSeconds(0.001);
    ASSERT_TRUE(joined.load());

    const std::vector<std::string> expected = {"***Thread 'SelfJoiner' tried to join itself!***",
                                               "Error joining threads: " + std::to_string(EDEADLK)};
    EXPECT_EQ(enginethreadtests::Messages(capture), expected);
    for (const LogCapture::Entry& entry : capture.Entries())
        EXPECT_EQ(entry.logType, 0) << entry.message;

    capture.Clear();
    thread.Join();
    EXPECT_TRUE(capture.Entries().empty());
}

TEST(EngineThread, FailedCreationIsReportedAndLeavesNothingToJoin)
{
    LogCapture capture;
    EngineThread thread;
    thread.SetName("Unstartable");
    // No address space holds a stack this large.
    const size_t impossibleStack = size_t(1) << 52;
    EXPECT_FALSE(thread.Start(&enginethreadtests::Observe, nullptr, impossibleStack));
    EXPECT_FALSE(thread.IsRunning());

    const std::vector<LogCapture::Entry> entries = capture.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message.rfind("Failed to create thread 'Unstartable': ", 0), 0u) << entries[0].message;
    EXPECT_EQ(entries[0].logType, 0);

    capture.Clear();
    thread.Join();
    EXPECT_TRUE(capture.Entries().empty());
}

TEST(EngineThread, EntryTempAllocationsComeFromTheThreadsOwnStack)
{
    struct TempUse
    {
        bool available = false;
        bool smallInStack = false;
        bool smallInOverflow = true;
        bool largeInOverflow = false;
        size_t reservedWhileRunning = 0;
    };
    constexpr size_t kTempSize = 48 * 1024;
    TempUse use;
    BaseAllocator* temp = AllocatorRegistryInstance().GetAllocator(kMemTempAlloc);
    BaseAllocator* overflow = AllocatorRegistryInstance().GetAllocator(kMemTempOverflow);
    ASSERT_NE(temp, nullptr);
    ASSERT_NE(temp, overflow);

    EngineThread thread;
    EXPECT_EQ(thread.GetTempAllocatorSize(), EngineThread::kDefaultTempAllocatorSize);
    thread.SetTempAllocatorSize(kTempSize);
    ASSERT_TRUE(thread.Start(
        [](void* userData) -> void*
        {
            TempUse* use = static_cast<TempUse*>(userData);
            BaseAllocator* temp = AllocatorRegistryInstance().GetAllocator(kMemTempAlloc);
            BaseAllocator* overflow = AllocatorRegistryInstance().GetAllocator(kMemTempOverflow);
            void* small = AllocateWithLabel(256, 16, kMemTempAlloc, 0, __FILE__, __LINE__);
            void* large = AllocateWithLabel(2 * kTempSize, 16, kMemTempAlloc, 0, __FILE__, __LINE__);
            use->available = temp->IsAvailable();
            use->smallInStack = temp->Contains(small);
            use->smallInOverflow = overflow->Contains(small);
            use->largeInOverflow = overflow->Contains(large);
            use->reservedWhileRunning = temp->GetReservedBytes();
            FreeWithLabel(large, kMemTempAlloc);
            FreeWithLabel(small, kMemTempAlloc);
            return nullptr;
        },
        &use));
    thread.Join();

    EXPECT_TRUE(use.largeInOverflow) << "a block beyond the thread's temp size overflows";
    if (AllocatorRegistryInstance().IsDebugAllocatorMode())
    {
        // The debug allocator gives no thread a stack: every temp block overflows.
        EXPECT_FALSE(use.available);
        EXPECT_TRUE(use.smallInOverflow);
        return;
    }
    EXPECT_TRUE(use.available);
    EXPECT_TRUE(use.smallInStack);
    EXPECT_FALSE(use.smallInOverflow);
    EXPECT_GE(use.reservedWhileRunning - temp->GetReservedBytes(), kTempSize) << "the thread's stack outlived it";
}

TEST(EngineThread, ChangePriorityOnAStoppedThreadOnlyStoresIt)
{
    EngineThread thread;
    EXPECT_EQ(thread.GetPriority(), EngineThread::kNormalPriority);
    thread.ChangePriority(EngineThread::kHighPriority);
    EXPECT_EQ(thread.GetPriority(), EngineThread::kHighPriority);

    enginethreadtests::Observation observation;
    ASSERT_TRUE(thread.Start(&enginethreadtests::Observe, &observation));
    thread.Join();
    thread.ChangePriority(EngineThread::kLowPriority);
    EXPECT_EQ(thread.GetPriority(), EngineThread::kLowPriority);
}

namespace enginethreadtests
{
// A running thread under a real-time policy, where priorities have a range to map into.
struct RealTimeWorker
{
    EngineThread thread;
    std::atomic<bool> ready{false};
    std::atomic<bool> realTime{false};
    pthread_t handle{};

    static void* Run(void* userData)
    {
        RealTimeWorker* worker = static_cast<RealTimeWorker*>(userData);
        worker->handle = pthread_self();
        sched_param parameters{};
        parameters.sched_priority = sched_get_priority_min(SCHED_FIFO);
        worker->realTime.store(pthread_setschedparam(pthread_self(), SCHED_FIFO, &parameters) == 0);
        worker->ready.store(true);
        while (!worker->thread.IsQuitRequested())
            EngineThread::SleepSeconds(0.001);
        return nullptr;
    }

    int PlatformPriority() const
    {
        int policy = 0;
        sched_param parameters{};
        pthread_getschedparam(handle, &policy, &parameters);
        return parameters.sched_priority;
    }
};
} // namespace enginethreadtests

TEST(EngineThread, ChangePriorityAppliesToARunningThreadOnlyWhenTheValueChanges)
{
    enginethreadtests::RealTimeWorker worker;
    ASSERT_TRUE(worker.thread.Start(&enginethreadtests::RealTimeWorker::Run, &worker));
    while (!worker.ready.load())
        EngineThread::SleepSeconds(0.001);
    if (!worker.realTime.load())
    {
        worker.thread.Join(1);
        GTEST_SKIP() << "real-time scheduling is not permitted here";
    }
    const int lowest = sched_get_priority_min(SCHED_FIFO);
    const int highest = sched_get_priority_max(SCHED_FIFO);

    worker.thread.ChangePriority(EngineThread::kHighPriority);
    EXPECT_EQ(worker.PlatformPriority(), highest);

    sched_param outside{};
    outside.sched_priority = lowest + 1;
    ASSERT_EQ(pthread_setschedparam(worker.handle, SCHED_FIFO, &outside), 0);
    worker.thread.ChangePriority(EngineThread::kHighPriority);
    EXPECT_EQ(worker.PlatformPriority(), lowest + 1) << "an unchanged value must not touch the thread";

    worker.thread.ChangePriority(3);
    EXPECT_EQ(worker.PlatformPriority(), lowest);
    worker.thread.Join(1);
}

TEST(EngineThread, MapsPrioritiesIntoThePolicyRange)
{
    struct Case
    {
        int priority, lowest, highest, defaultPriority, expected;
    };
    const Case cases[] = {
        {4, 1, 99, 50, 99},
        {2, 1, 99, 50, 50},
        {1, 1, 99, 50, 25},
        {0, 1, 99, 50, 1},
        {3, 1, 99, 50, 1},
        {7, 1, 99, 50, 1},
        {-1, 1, 99, 50, 1},
        {1, -10, 10, -5, -8},
        // Integer division rounds toward zero, not down, when the default lies below the minimum.
        {1, 1, 99, 0, 1},
        {1, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(EngineThread::MapPriority(c.priority, c.lowest, c.highest, c.defaultPriority), c.expected)
            << "priority " << c.priority << " in [" << c.lowest << ", " << c.highest << "] default "
            << c.defaultPriority;
    }
}

TEST(EngineThread, KernelNameIsCutToFifteenBytesOnACharacterBoundary)
{
    struct Case
    {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"", ""},
        {"Loading", "Loading"},
        {"ExactlyFifteen!", "ExactlyFifteen!"},
        {"SixteenCharacter", "SixteenCharacte"},
        // A two-byte character at bytes 14 and 15 does not fit and goes whole.
        {"Fourteen_Bytes\xC3\xA9", "Fourteen_Bytes"},
        // A three-byte character at bytes 13 to 15.
        {"Thirteen_Byte\xE2\x82\xAC", "Thirteen_Byte"},
        // A two-byte character ending at byte 15 fits.
        {"Thirteen_Byte\xC3\xA9X", "Thirteen_Byte\xC3\xA9"},
    };
    for (const Case& c : cases)
    {
        char kernelName[EngineThread::kMaxKernelNameLength + 1];
        EngineThread::KernelThreadName(c.name, kernelName);
        EXPECT_STREQ(kernelName, c.expected) << "name '" << c.name << "'";
    }
}

TEST(EngineThread, SleepIntervalSplitsSecondsWithMicrosecondResolution)
{
    struct Case
    {
        double seconds;
        time_t wholeSeconds;
        long nanoseconds;
    };
    const Case cases[] = {
        {1.5, 1, 500000000},
        {0.0, 0, 0},
        {0.25, 0, 250000000},
        {3.0, 3, 0},
        {0.0000015, 0, 1000},
        // Rounded down: a negative count that nanosleep refuses.
        {-0.5, -1, 500000000},
    };
    for (const Case& c : cases)
    {
        const timespec interval = EngineThread::SleepInterval(c.seconds);
        EXPECT_EQ(interval.tv_sec, c.wholeSeconds) << c.seconds;
        EXPECT_EQ(interval.tv_nsec, c.nanoseconds) << c.seconds;
    }
}

TEST(EngineThread, SleepSecondsWaitsAtLeastTheTimeGiven)
{
    const uint64_t start = MachAbsoluteTime();
    EngineThread::SleepSeconds(0.02);
    EXPECT_GE(MachTicksToNanoseconds(MachAbsoluteTime() - start), 20000000u);

    // Neither may hang: zero yields, a negative time is refused at once.
    EngineThread::SleepSeconds(0.0);
    EngineThread::SleepSeconds(-1.0);
}
