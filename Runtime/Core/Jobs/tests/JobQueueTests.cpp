#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Jobs/AtomicStack.h"
#include "Runtime/Core/Jobs/FreeNodeCache.h"
#include "Runtime/Core/Jobs/JobBatchPacker.h"
#include "Runtime/Core/Jobs/JobRange.h"
#include "Runtime/Core/Jobs/LightweightSemaphore.h"
#include "Runtime/Core/Jobs/WorkerJobQueue.h"
#include "Runtime/Core/Threads/EngineThread.h"
#include "Runtime/Core/Threads/MainThread.h"

TEST(JobQueueRanges, ComputeJobCount)
{
    struct Case
    {
        int workers, items, minimum, jobs;
    };
    const Case cases[] = {
        {3, 1000, 1, 8}, {0, 1000, 1, 1}, {3, 0, 10, 0},         {100, 10000, 1, 16},
        {3, 25, 10, 3},  {3, 1000, 0, 0}, {3, 0x7fffffff, 1, 8}, {3, -5, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeJobCountForWorkers(c.workers, c.items, c.minimum), c.jobs)
            << c.workers << " workers, " << c.items << " items, minimum " << c.minimum;
}

TEST(JobQueueRanges, SplitJobRanges)
{
    struct Case
    {
        int items, jobs;
        std::vector<std::pair<int64_t, int64_t>> ranges;
    };
    const Case cases[] = {
        {10, 4, {{0, 3}, {3, 3}, {6, 3}, {9, 1}}},
        {10, 6, {{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 2}}},
        {0, 4, {}},
        {10, 0, {}},
        {3, 1, {{0, 3}}},
        // More jobs than the range array holds: never more than kMaxJobRanges ranges.
        {100,
         50,
         {{0, 7},
          {7, 7},
          {14, 7},
          {21, 7},
          {28, 7},
          {35, 7},
          {42, 7},
          {49, 7},
          {56, 7},
          {63, 7},
          {70, 7},
          {77, 7},
          {84, 7},
          {91, 7},
          {98, 2}}},
    };
    for (const Case& c : cases)
    {
        JobRange ranges[kMaxJobRanges];
        const int count = SplitJobRanges(ranges, c.items, c.jobs);
        ASSERT_EQ(count, static_cast<int>(c.ranges.size())) << c.items << " items, " << c.jobs << " jobs";
        for (int i = 0; i < count; i++)
        {
            EXPECT_EQ(ranges[i].startIndex, c.ranges[i].first);
            EXPECT_EQ(ranges[i].itemCount, c.ranges[i].second);
            EXPECT_EQ(ranges[i].rangeCount, count);
        }
    }
}

TEST(JobQueueRanges, ConfigureWithoutWorkersIsOneRange)
{
    JobRange ranges[kMaxJobRanges];
    ASSERT_EQ(ConfigureJobRanges(ranges, 500, 10), 1);
    EXPECT_EQ(ranges[0].itemCount, 500);
}

TEST(JobQueueBatchPacker, CutsSourcesAcrossBatches)
{
    JobBatchPacker packer(10);
    JobSubRangeArray subRanges;
    JobOwnerArray owners;

    const JobBatchPacker::Added first = packer.AddItems(7, subRanges, owners);
    EXPECT_EQ(first.firstSubRange, 0);
    EXPECT_EQ(first.subRangeCount, 1);
    // 3 fill the first batch, 10 the second, 2 start a third.
    const JobBatchPacker::Added second = packer.AddItems(15, subRanges, owners);
    EXPECT_EQ(second.firstSubRange, 1);
    EXPECT_EQ(second.subRangeCount, 3);
    EXPECT_EQ(packer.SourceCount(), 2);

    ASSERT_EQ(subRanges.size(), 4u);
    const int64_t expected[4][2] = {{0, 7}, {0, 3}, {3, 10}, {13, 2}};
    for (int i = 0; i < 4; i++)
    {
        EXPECT_EQ(subRanges[i].startIndex, expected[i][0]);
        EXPECT_EQ(subRanges[i].itemCount, expected[i][1]);
    }
    EXPECT_EQ(owners, (JobOwnerArray{0, 1, 1, 1}));

    ASSERT_EQ(packer.BatchCount(), 3);
    EXPECT_EQ(packer.Batches()[0].firstSubRange, 0);
    EXPECT_EQ(packer.Batches()[0].subRangeCount, 2);
    EXPECT_EQ(packer.Batches()[1].firstSubRange, 2);
    EXPECT_EQ(packer.Batches()[2].firstSubRange, 3);
    EXPECT_EQ(JobBatchPacker::LastBatchEnd(packer.Batches(), packer.BatchCount()), 4);

    EXPECT_EQ(JobBatchPacker::TakeLastSubRange(packer.Batches(), packer.BatchCount(), 0), 3);
    EXPECT_EQ(JobBatchPacker::TakeLastSubRange(packer.Batches(), packer.BatchCount(), 0), 2);
    // Batch 0 is the stop: nothing more to take above it.
    EXPECT_EQ(JobBatchPacker::TakeLastSubRange(packer.Batches(), packer.BatchCount(), 0), -1);
    EXPECT_EQ(JobBatchPacker::LastBatchEnd(packer.Batches(), packer.BatchCount()), 2);
}

TEST(JobQueueBatchPacker, EmptyBatchesGiveNothing)
{
    JobBatch batches[3] = {{0, 0}, {0, 0}, {0, 0}};
    EXPECT_EQ(JobBatchPacker::TakeLastSubRange(batches, 3, -1), -1);
    EXPECT_EQ(JobBatchPacker::LastBatchEnd(batches, 3), 0);

    // A zero capacity would never fit an item; it packs one item per batch instead of hanging.
    JobBatchPacker packer(0);
    JobSubRangeArray subRanges;
    JobOwnerArray owners;
    EXPECT_EQ(packer.AddItems(3, subRanges, owners).subRangeCount, 3);
    EXPECT_EQ(packer.BatchCount(), 3);
}

TEST(JobQueueLightweightSemaphore, StoresReleasesUpToTheMaximum)
{
    LightweightSemaphore semaphore(2);
    semaphore.Release(5);
    // Two stored wake-ups: two waits return at once, the third needs a release.
    semaphore.Wait();
    semaphore.Wait();
    std::atomic<bool> woke{false};
    std::thread waiter(
        [&]
        {
            semaphore.Wait();
            woke = true;
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(woke.load());
    semaphore.Release(1);
    waiter.join();
    EXPECT_TRUE(woke.load());
}

TEST(JobQueueLightweightSemaphore, ReleaseWakesAtMostThatManySleepers)
{
    LightweightSemaphore semaphore(4);
    std::atomic<int> woke{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; i++)
        waiters.emplace_back(
            [&]
            {
                semaphore.Wait();
                woke++;
            });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    semaphore.Release(2);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(woke.load(), 2);
    semaphore.Release(1);
    for (std::thread& waiter : waiters)
        waiter.join();
    EXPECT_EQ(woke.load(), 3);
}

namespace jobqueuetests
{
struct Recorder
{
    std::atomic<int> runs{0};
    std::atomic<int> onNamedWorker{0};
    std::atomic<int> onMainThread{0};

    static void Run(void* self)
    {
        Recorder* recorder = static_cast<Recorder*>(self);
        const char* name = EngineThread::CurrentThreadName();
        if (name != nullptr && std::string(name) == "BackgroundWorker")
            recorder->onNamedWorker++;
        if (CurrentThreadIsMainThread())
            recorder->onMainThread++;
        recorder->runs++;
    }
};

JobGroupHandle KickOne(WorkerJobQueue& queue, int kickType, Recorder& recorder)
{
    JobGroup* group = queue.CreateGroup(1, nullptr, 0);
    JobRecord* job = WorkerJobQueue::FirstJob(group);
    job->function = &Recorder::Run;
    job->userData = &recorder;
    return queue.KickGroup(group, kickType);
}

// Jobs of one group that each need another group's job to have run first, looking for it on the
// ready stack while they wait, as a job waiting for another group does.
struct NeedsOtherGroup
{
    WorkerJobQueue* queue = nullptr;
    std::atomic<bool> otherRan{false};
    std::atomic<int> sawOther{0};

    static void Other(void* self) { static_cast<NeedsOtherGroup*>(self)->otherRan = true; }
    static void Needy(void* self)
    {
        NeedsOtherGroup* state = static_cast<NeedsOtherGroup*>(self);
        while (!state->otherRan && state->queue->ExecuteOneJob())
        {
        }
        if (state->otherRan)
            state->sawOther++;
    }
};
} // namespace jobqueuetests

// A thread takes a large group's ready jobs several at a time off the shared stack, but never another
// group's: a job waiting for that group must still find its jobs on the stack. Without workers the
// calling thread runs everything, nesting as each job waits, until a batch would reach the other
// group's job. That one is kicked from a thread without a slot of its own, so it goes on the shared
// stack too, beneath the large group.
TEST(JobQueueWorkerQueue, JobsTakenTogetherLeaveOtherGroupsReady)
{
    WorkerJobQueue queue(0, 0x8000, -1, 0, "Lone", "Worker Thread");
    jobqueuetests::NeedsOtherGroup state;
    state.queue = &queue;
    JobGroup* other = queue.CreateGroup(1, nullptr, 0);
    WorkerJobQueue::FirstJob(other)->function = &jobqueuetests::NeedsOtherGroup::Other;
    WorkerJobQueue::FirstJob(other)->userData = &state;
    JobGroupHandle otherHandle;
    std::thread([&] { otherHandle = queue.KickGroup(other, kJobKickImmediate); }).join();

    constexpr int kNeedy = 7;
    JobGroup* needy = queue.CreateGroup(kNeedy, nullptr, 0);
    for (JobRecord* job = WorkerJobQueue::FirstJob(needy); job != nullptr; job = WorkerJobQueue::NextJob(job))
    {
        job->function = &jobqueuetests::NeedsOtherGroup::Needy;
        job->userData = &state;
    }
    queue.Wait(queue.KickGroup(needy, kJobKickImmediate));

    EXPECT_EQ(state.sawOther.load(), kNeedy);
    EXPECT_TRUE(IsJobGroupHandleComplete(otherHandle));
}

// Workers that went to sleep must wake for work kicked while nobody waits for it (a waiter would
// run it itself): with a wake-up lost between a worker's last look and its sleep, a job would sit on
// the queue until the next kick.
TEST(JobQueueWorkerQueue, SleepingWorkersWakeForWorkNobodyWaitsFor)
{
    WorkerJobQueue queue(2, 0x8000, -1, 2, "Background Workers", "BackgroundWorker");
    jobqueuetests::Recorder recorder;
    constexpr int kRounds = 30;
    for (int round = 0; round < kRounds; round++)
    {
        // Every other round gives the workers time to stop watching and sleep.
        if (round % 2 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const int kickType = round % 3 == 0 ? kJobKickImmediate : kJobKickDeferred;
        const JobGroupHandle handle = jobqueuetests::KickOne(queue, kickType, recorder);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!IsJobGroupHandleComplete(handle) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_TRUE(IsJobGroupHandleComplete(handle)) << "round " << round;
    }
    EXPECT_EQ(recorder.runs.load(), kRounds);
    EXPECT_EQ(recorder.onNamedWorker.load(), kRounds);
}

// A queue of its own, beside (or without) the process's queue: deferred groups run on its named
// workers, a stop when idle finishes them, and shutdown runs the main-thread groups still queued.
TEST(JobQueueWorkerQueue, ShutdownWhenIdleFinishesQueuedWork)
{
    jobqueuetests::Recorder workers;
    jobqueuetests::Recorder mainThread;
    WorkerJobQueue queue(2, 0x8000, -1, 2, "Background Workers", "BackgroundWorker");
    EXPECT_EQ(queue.GetWorkerCount(), 2);
    EXPECT_TRUE(queue.GetFlag());
    queue.SetWorkerPriorities(EngineThread::kLowPriority);

    for (int i = 0; i < 50; i++)
        jobqueuetests::KickOne(queue, kJobKickDeferred, workers);
    jobqueuetests::KickOne(queue, kJobKickMainThread, mainThread);
    queue.Shutdown(WorkerJobQueue::kQuitWhenIdle);

    EXPECT_EQ(workers.runs.load(), 50);
    EXPECT_EQ(workers.onNamedWorker.load(), 50);
    EXPECT_EQ(mainThread.runs.load(), 1);
    EXPECT_EQ(mainThread.onMainThread.load(), 1);
}

// A queue without workers keeps everything it was given until it stops. A stop-now must still run
// that work and hand every group record back to the shared free list, which a second queue then
// reuses; a lost record would otherwise only show up as a leak.
TEST(JobQueueWorkerQueue, ShutdownNowRunsLeftoverWorkAndRecyclesItsGroups)
{
    struct Case
    {
        const char* name;
        void (*leave)(WorkerJobQueue& queue, jobqueuetests::Recorder& recorder, std::vector<JobGroup*>& groups);
        int runs;
    };
    const Case cases[] = {
        {"unstarted deferred group",
         [](WorkerJobQueue& queue, jobqueuetests::Recorder& recorder, std::vector<JobGroup*>& groups)
         { groups.push_back(jobqueuetests::KickOne(queue, kJobKickDeferred, recorder).group); },
         1},
        {"deferred group a waiter finished, still queued",
         [](WorkerJobQueue& queue, jobqueuetests::Recorder& recorder, std::vector<JobGroup*>& groups)
         {
             const JobGroupHandle handle = jobqueuetests::KickOne(queue, kJobKickDeferred, recorder);
             queue.Wait(handle);
             groups.push_back(handle.group);
         },
         1},
        {"immediate group on the ready stack",
         [](WorkerJobQueue& queue, jobqueuetests::Recorder& recorder, std::vector<JobGroup*>& groups)
         { groups.push_back(jobqueuetests::KickOne(queue, kJobKickImmediate, recorder).group); },
         1},
        {"immediate group chained to an unstarted deferred group",
         [](WorkerJobQueue& queue, jobqueuetests::Recorder& recorder, std::vector<JobGroup*>& groups)
         {
             const JobGroupHandle first = jobqueuetests::KickOne(queue, kJobKickDeferred, recorder);
             JobGroup* second = queue.CreateGroup(1, first.group, first.version);
             WorkerJobQueue::FirstJob(second)->function = &jobqueuetests::Recorder::Run;
             WorkerJobQueue::FirstJob(second)->userData = &recorder;
             queue.KickGroup(second, kJobKickImmediate);
             groups.push_back(first.group);
             groups.push_back(second);
         },
         2},
    };
    for (const Case& c : cases)
    {
        // Keeps the shared free lists alive past the other queue's shutdown.
        WorkerJobQueue keeper(0, 0x8000, -1, 0, "Keeper", "Worker Thread");
        jobqueuetests::Recorder recorder;
        std::vector<JobGroup*> left;
        {
            WorkerJobQueue queue(0, 0x8000, -1, 0, "Stopped", "Worker Thread");
            c.leave(queue, recorder, left);
            queue.Shutdown(WorkerJobQueue::kQuitNow);
        }
        EXPECT_EQ(recorder.runs.load(), c.runs) << c.name;

        // The free lists now hold the stopped queue's default group and the groups it was left with,
        // besides the records they were stocked with for the threads' caches (64 for one thread) and for
        // those in flight: taking more groups than all of them together must come across every left group.
        constexpr size_t kMoreThanTheFreeLists = 2 * FreeNodeCache::kBatch + WorkerJobQueue::kStockedInFlight + 192;
        std::vector<JobGroup*> reused;
        for (size_t i = 0; i < kMoreThanTheFreeLists; i++)
            reused.push_back(keeper.CreateGroup(0, nullptr, 0));
        for (JobGroup* group : left)
            EXPECT_TRUE(std::find(reused.begin(), reused.end(), group) != reused.end())
                << c.name << ": group record lost";
        for (JobGroup* group : reused)
            keeper.KickGroup(group, kJobKickDeferred);
    }
}

TEST(JobQueueWorkerQueue, EmptyGroupIsNotScheduled)
{
    WorkerJobQueue queue(1, 0x8000, -1, 0, "Empty", "Worker Thread");
    EXPECT_FALSE(queue.GetFlag());
    const JobGroupHandle handle = queue.KickGroup(queue.CreateGroup(0, nullptr, 0), kJobKickImmediate);
    EXPECT_TRUE(handle.IsEmpty());
    EXPECT_FALSE(queue.ExecuteOneJob());
}

// A thread that only gives keeps at most two batches and hands the rest back to the shared list; a
// thread that only takes refills from it; a flush returns the rest. Every node comes out once.
TEST(JobQueueFreeNodeCache, GivenNodesReachTheTakerOnce)
{
    constexpr uint32_t kNodes = 3 * FreeNodeCache::kBatch + 5;
    std::vector<AtomicNode> nodes(kNodes);
    AtomicStack* shared = AtomicStack::Create();
    FreeNodeCache giver;
    FreeNodeCache taker;
    for (AtomicNode& node : nodes)
        giver.Give(&node, *shared);

    std::vector<int> seen(kNodes, 0);
    uint32_t beforeFlush = 0;
    while (AtomicNode* node = taker.Take(*shared))
    {
        seen[node - nodes.data()]++;
        beforeFlush++;
    }
    EXPECT_GE(beforeFlush, kNodes - 2 * FreeNodeCache::kBatch);
    giver.Flush(*shared);
    while (AtomicNode* node = taker.Take(*shared))
        seen[node - nodes.data()]++;
    EXPECT_EQ(giver.Take(*shared), nullptr);
    int wrong = 0;
    for (int count : seen)
        wrong += count != 1;
    EXPECT_EQ(wrong, 0);
    AtomicStack::Destroy(shared);
}

// The workers complete every group and recycle its records into their own stock, while the main
// thread only creates: the records must flow back to it through the shared lists. Lost on the way,
// every round would allocate a new group and job record.
TEST(JobQueueWorkerQueue, RecordsRecycledOnWorkersComeBackToTheSchedulingThread)
{
    constexpr int kWorkers = 2;
    constexpr int kRounds = 3000;
    WorkerJobQueue queue(kWorkers, 0x8000, -1, 0, "Recycling", "Worker Thread");
    jobqueuetests::Recorder recorder;
    std::set<JobGroup*> groups;
    std::set<JobRecord*> jobs;
    for (int round = 0; round < kRounds; round++)
    {
        JobGroup* group = queue.CreateGroup(1, nullptr, 0);
        groups.insert(group);
        jobs.insert(WorkerJobQueue::FirstJob(group));
        WorkerJobQueue::FirstJob(group)->function = &jobqueuetests::Recorder::Run;
        WorkerJobQueue::FirstJob(group)->userData = &recorder;
        const JobGroupHandle handle = queue.KickGroup(group, round % 2 == 0 ? kJobKickImmediate : kJobKickDeferred);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!IsJobGroupHandleComplete(handle) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_TRUE(IsJobGroupHandleComplete(handle)) << "round " << round;
    }
    EXPECT_EQ(recorder.runs.load(), kRounds);
    EXPECT_EQ(recorder.onMainThread.load(), 0);
    // What the workers' stocks and the main thread's can hold, the stock for records in flight and the group
    // still being recycled.
    const size_t held = 2 * FreeNodeCache::kBatch * (kWorkers + 1) + WorkerJobQueue::kStockedInFlight + 2;
    EXPECT_LE(groups.size(), held);
    EXPECT_LE(jobs.size(), held);
}

// Groups that late workers still hold add to those the threads' caches park: a scheduling thread that makes
// that many more before any comes back still takes them all from the free lists, allocating none.
TEST(JobQueueWorkerQueue, GroupsStillInFlightComeFromTheStock)
{
    WorkerJobQueue queue(1, 0x8000, -1, 0, "InFlight", "Worker Thread");
    // The count is the scheduling thread's: the worker has run a job first, so its own start-up requests (its
    // thread's temp stack) fall before it, however late a busy machine starts the thread.
    jobqueuetests::Recorder recorder;
    JobGroup* first = queue.CreateGroup(1, nullptr, 0);
    WorkerJobQueue::FirstJob(first)->function = &jobqueuetests::Recorder::Run;
    WorkerJobQueue::FirstJob(first)->userData = &recorder;
    const JobGroupHandle handle = queue.KickGroup(first, kJobKickImmediate);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!IsJobGroupHandleComplete(handle) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_TRUE(IsJobGroupHandleComplete(handle));
    const size_t inFlight = 2 * FreeNodeCache::kBatch * 2 + WorkerJobQueue::kStockedInFlight / 2;
    std::vector<JobGroup*> held;
    held.reserve(inFlight);
    const uint64_t before = AllocatorRegistryInstance().GetHeapAllocationCount();
    for (size_t i = 0; i < inFlight; i++)
        held.push_back(queue.CreateGroup(0, nullptr, 0));
    EXPECT_EQ(AllocatorRegistryInstance().GetHeapAllocationCount() - before, 0u);
    for (JobGroup* group : held)
        queue.KickGroup(group, kJobKickDeferred);
}

// A deferred group that the waiting thread starts itself is finished at once but stays on the pending-group
// queue until a worker takes it off. With the only worker held up, a frame's worth of such groups after
// another piles up there, and every one still comes from the stock.
TEST(JobQueueWorkerQueue, GroupsFinishedOnThePendingQueueBehindAHeldWorkerComeFromTheStock)
{
    WorkerJobQueue queue(1, 0x8000, -1, 0, "HeldWorker", "Worker Thread");
    std::atomic<bool> started{false};
    std::atomic<bool> release{false};
    struct Hold
    {
        std::atomic<bool>* started;
        std::atomic<bool>* release;
        static void Run(void* self)
        {
            const Hold* hold = static_cast<const Hold*>(self);
            hold->started->store(true);
            while (!hold->release->load())
                std::this_thread::yield();
        }
    } hold{&started, &release};
    JobGroup* holding = queue.CreateGroup(1, nullptr, 0);
    WorkerJobQueue::FirstJob(holding)->function = &Hold::Run;
    WorkerJobQueue::FirstJob(holding)->userData = &hold;
    JobGroupHandle held = queue.KickGroup(holding, kJobKickImmediate);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!started.load() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_TRUE(started.load());

    // More than the caches and the first stock for groups in flight came to.
    constexpr int kParked = 400;
    jobqueuetests::Recorder recorder;
    const uint64_t before = AllocatorRegistryInstance().GetHeapAllocationCount();
    for (int i = 0; i < kParked; i++)
        queue.Wait(jobqueuetests::KickOne(queue, kJobKickDeferred, recorder));
    const uint64_t allocations = AllocatorRegistryInstance().GetHeapAllocationCount() - before;
    release.store(true);
    queue.Wait(held);
    EXPECT_EQ(recorder.runs.load(), kParked);
    EXPECT_EQ(recorder.onMainThread.load(), kParked);
    EXPECT_EQ(allocations, 0u);
}
