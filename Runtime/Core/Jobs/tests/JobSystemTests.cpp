#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "Runtime/Core/Jobs/JobBatchDispatcher.h"
#include "Runtime/Core/Jobs/JobFenceList.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Jobs/WorkerJobQueue.h"
#include "Runtime/Core/Services/SystemInfoService.h"
#include "Runtime/Core/Threads/EngineThread.h"
#include "Runtime/Core/Threads/MainThread.h"

namespace jobsystemtests
{
int EightProcessors()
{
    return 8;
}

void Increment(void* counter)
{
    static_cast<std::atomic<int>*>(counter)->fetch_add(1);
}

// Polls without waiting, so the main thread never runs the job itself.
bool PollUntilDone(const JobGroupHandle& handle)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!IsJobGroupDone(handle))
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

class JobSystemTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetSystemProcessorCountProvider(&EightProcessors);
        StartJobSystem();
    }
    void TearDown() override
    {
        StopJobSystem();
        SetSystemProcessorCountProvider(nullptr);
    }
};

// Every iteration waits until as many distinct threads have arrived as there are workers.
struct Rendezvous
{
    int expected = 0;
    std::atomic<int> arrived{0};
    std::atomic<int> misnamed{0};
    std::atomic<bool> timedOut{false};
    std::mutex mutex;
    std::set<pthread_t> threads;

    static void Iteration(void* self, unsigned)
    {
        Rendezvous* r = static_cast<Rendezvous*>(self);
        const char* name = EngineThread::CurrentThreadName();
        if (name == nullptr || std::strcmp(name, "Worker Thread") != 0)
            r->misnamed++;
        {
            std::lock_guard<std::mutex> lock(r->mutex);
            r->threads.insert(pthread_self());
        }
        r->arrived++;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (r->arrived.load() < r->expected)
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                r->timedOut = true;
                return;
            }
            std::this_thread::yield();
        }
    }
};
} // namespace jobsystemtests

using jobsystemtests::JobSystemTest;

TEST_F(JobSystemTest, RunsProcessorCountMinusOneNamedWorkers)
{
    const WorkerJobQueue* queue = GetWorkerJobQueue();
    ASSERT_NE(queue, nullptr);
    EXPECT_TRUE(IsJobSystemRunning());
    EXPECT_EQ(GetJobWorkerCount(), 7);
    EXPECT_STREQ(queue->GetQueueName(), "Tessaly Job System");
    EXPECT_STREQ(queue->GetThreadName(), "Worker Thread");

    jobsystemtests::Rendezvous rendezvous;
    rendezvous.expected = 7;
    JobGroupHandle handle;
    ScheduleParallelJob(handle, &jobsystemtests::Rendezvous::Iteration, &rendezvous, 7, nullptr, kJobFlagImmediate);
    ASSERT_TRUE(jobsystemtests::PollUntilDone(handle));
    WaitForJobGroup(handle);
    EXPECT_FALSE(rendezvous.timedOut.load());
    EXPECT_EQ(rendezvous.threads.size(), 7u);
    EXPECT_EQ(rendezvous.misnamed.load(), 0);
}

// Workers sent to sleep in the middle of their watch still wake, all of them, for the next kick.
TEST_F(JobSystemTest, WorkersSentToSleepAllWakeForTheNextKick)
{
    for (int round = 0; round < 20; ++round)
    {
        std::atomic<int> counter{0};
        JobGroupHandle single;
        ScheduleJob(single, &jobsystemtests::Increment, &counter, kJobFlagImmediate);
        ASSERT_TRUE(jobsystemtests::PollUntilDone(single));
        WaitForJobGroup(single);
        SendIdleWorkersToSleep();
        std::this_thread::sleep_for(std::chrono::microseconds(round * 20));

        jobsystemtests::Rendezvous rendezvous;
        rendezvous.expected = 7;
        JobGroupHandle handle;
        ScheduleParallelJob(handle, &jobsystemtests::Rendezvous::Iteration, &rendezvous, 7, nullptr, kJobFlagImmediate);
        ASSERT_TRUE(jobsystemtests::PollUntilDone(handle)) << "round " << round;
        WaitForJobGroup(handle);
        EXPECT_FALSE(rendezvous.timedOut.load()) << "round " << round;
        EXPECT_EQ(counter.load(), 1);
    }
}

TEST(JobSystemWorkerCount, ClampsProcessorCountMinusOne)
{
    struct Case
    {
        int (*provider)();
        int workers;
    };
    const Case cases[] = {
        {[] { return 1; }, 1}, {[] { return 0; }, 1},     {[] { return 2; }, 1},
        {[] { return 4; }, 3}, {[] { return 300; }, 128},
    };
    for (const Case& c : cases)
    {
        SetSystemProcessorCountProvider(c.provider);
        StartJobSystem();
        EXPECT_EQ(GetJobWorkerCount(), c.workers) << "processors " << c.provider();
        StopJobSystem();
    }
    SetSystemProcessorCountProvider(nullptr);
    EXPECT_FALSE(IsJobSystemRunning());
    EXPECT_EQ(SystemProcessorCount(), 1);
}

namespace jobsystemtests
{
struct ParallelState
{
    std::vector<std::atomic<int>> hits;
    std::atomic<int> completions{0};
    std::atomic<int> iterationsAtCompletion{-1};
    std::atomic<int> total{0};

    explicit ParallelState(int count) : hits(count) {}

    static void Iteration(void* self, unsigned index)
    {
        ParallelState* state = static_cast<ParallelState*>(self);
        state->hits[index]++;
        state->total++;
    }
    static void Completion(void* self)
    {
        ParallelState* state = static_cast<ParallelState*>(self);
        state->iterationsAtCompletion = state->total.load();
        state->completions++;
    }
};
} // namespace jobsystemtests

TEST_F(JobSystemTest, ParallelJobRunsEachIterationOnceThenItsCompletion)
{
    for (JobScheduleFlags flags : {kJobFlagDeferred, kJobFlagImmediate, kJobFlagNoDependency})
    {
        jobsystemtests::ParallelState state(1000);
        JobGroupHandle handle;
        ScheduleParallelJob(handle, &jobsystemtests::ParallelState::Iteration, &state, 1000,
                            &jobsystemtests::ParallelState::Completion, flags);
        EXPECT_FALSE(handle.IsEmpty());
        WaitForJobGroup(handle);
        EXPECT_TRUE(handle.IsEmpty());
        int wrong = 0;
        for (std::atomic<int>& hit : state.hits)
            wrong += hit.load() != 1;
        EXPECT_EQ(wrong, 0) << "flags " << flags;
        EXPECT_EQ(state.completions.load(), 1);
        EXPECT_EQ(state.iterationsAtCompletion.load(), 1000);
    }
}

TEST_F(JobSystemTest, ZeroIterationsScheduleNothing)
{
    jobsystemtests::ParallelState state(1);
    JobGroupHandle handle;
    ScheduleParallelJob(handle, &jobsystemtests::ParallelState::Iteration, &state, 0,
                        &jobsystemtests::ParallelState::Completion);
    EXPECT_TRUE(handle.IsEmpty());
    EXPECT_EQ(state.completions.load(), 0);

    JobBatchItem none{};
    ScheduleJobBatch(handle, &none, 0);
    EXPECT_TRUE(handle.IsEmpty());
}

TEST_F(JobSystemTest, EmptyAndRecycledHandlesReadComplete)
{
    JobGroupHandle empty;
    EXPECT_TRUE(IsJobGroupDone(empty));
    WaitForJobGroup(empty);

    std::atomic<int> counter{0};
    JobGroupHandle first;
    ScheduleJob(first, &jobsystemtests::Increment, &counter);
    const JobGroupHandle kept = first;
    WaitForJobGroup(first);
    // Enough new groups that the first one's record is reused.
    for (int i = 0; i < 64; i++)
    {
        JobGroupHandle next;
        ScheduleJob(next, &jobsystemtests::Increment, &counter);
        EXPECT_TRUE(IsJobGroupDone(kept));
        WaitForJobGroup(next);
    }
    EXPECT_TRUE(IsJobGroupDone(kept));
    WaitForJobGroupKeepHandle(kept);
    EXPECT_EQ(counter.load(), 65);
}

namespace jobsystemtests
{
struct Gate
{
    std::atomic<bool> open{false};
    std::atomic<bool> ran{false};

    static void WaitForOpen(void* self)
    {
        Gate* gate = static_cast<Gate*>(self);
        while (!gate->open.load())
            std::this_thread::yield();
        gate->ran = true;
    }
};
} // namespace jobsystemtests

TEST_F(JobSystemTest, SchedulingIntoABusyHandleFinishesItsGroupFirst)
{
    jobsystemtests::Gate gate;
    JobGroupHandle handle;
    ScheduleJob(handle, &jobsystemtests::Gate::WaitForOpen, &gate, kJobFlagImmediate);
    std::thread opener(
        [&gate]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            gate.open = true;
        });
    std::atomic<int> counter{0};
    ScheduleJob(handle, &jobsystemtests::Increment, &counter);
    EXPECT_TRUE(gate.ran.load());
    WaitForJobGroup(handle);
    EXPECT_EQ(counter.load(), 1);
    opener.join();
}

namespace jobsystemtests
{
struct OrderProbe
{
    std::atomic<int> firstDone{0};
    std::atomic<int> secondSawFirst{-1};

    static void First(void* self)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        static_cast<OrderProbe*>(self)->firstDone = 1;
    }
    static void Second(void* self)
    {
        OrderProbe* probe = static_cast<OrderProbe*>(self);
        probe->secondSawFirst = probe->firstDone.load();
    }
};
} // namespace jobsystemtests

TEST_F(JobSystemTest, JobAfterADependencyRunsOnceItCompleted)
{
    for (JobScheduleFlags firstFlags : {kJobFlagDeferred, kJobFlagImmediate})
    {
        for (JobScheduleFlags secondFlags : {kJobFlagDeferred, kJobFlagImmediate})
        {
            jobsystemtests::OrderProbe probe;
            JobGroupHandle first;
            JobGroupHandle second;
            ScheduleJob(first, &jobsystemtests::OrderProbe::First, &probe, firstFlags);
            ScheduleJobAfter(second, &jobsystemtests::OrderProbe::Second, &probe, first, secondFlags);
            WaitForJobGroup(second);
            EXPECT_EQ(probe.secondSawFirst.load(), 1) << firstFlags << " then " << secondFlags;
            WaitForJobGroup(first);
        }
    }
}

// A batch that is never kicked leaves its group unstarted: the dependent group starts it itself.
TEST_F(JobSystemTest, DependentGroupStartsAnUnstartedDependency)
{
    jobsystemtests::OrderProbe probe;
    JobGroupHandle first;
    JobGroupHandle second;
    {
        JobBatchDispatcher dispatcher(kJobFlagDeferred, JobBatchDispatcher::kNeverKick);
        dispatcher.ScheduleJob(first, &jobsystemtests::OrderProbe::First, &probe, JobGroupHandle());
        ScheduleJobAfter(second, &jobsystemtests::OrderProbe::Second, &probe, first, kJobFlagImmediate);
        ASSERT_TRUE(jobsystemtests::PollUntilDone(second));
        EXPECT_EQ(probe.secondSawFirst.load(), 1);
        EXPECT_TRUE(IsJobGroupDone(first));
    }
    WaitForJobGroup(first);
    WaitForJobGroup(second);
}

TEST_F(JobSystemTest, DispatcherKicksAtItsThreshold)
{
    std::atomic<int> counter{0};
    JobGroupHandle handles[6];
    {
        JobBatchDispatcher dispatcher(kJobFlagDeferred, 3);
        for (JobGroupHandle& handle : handles)
            dispatcher.ScheduleJob(handle, &jobsystemtests::Increment, &counter, JobGroupHandle());
        // Two full batches went out; polling proves workers ran them without a wait.
        for (JobGroupHandle& handle : handles)
            EXPECT_TRUE(jobsystemtests::PollUntilDone(handle));
    }
    for (JobGroupHandle& handle : handles)
        WaitForJobGroup(handle);
    EXPECT_EQ(counter.load(), 6);
}

namespace jobsystemtests
{
// One node of the random graph: a job checks that every job of its dependency group has finished
// before it counts itself.
struct GraphNode
{
    std::atomic<int> runs{0};
    int dependencyFirst = 0;
    int dependencyCount = 0;
    std::vector<GraphNode>* nodes = nullptr;
    std::atomic<int>* violations = nullptr;

    void Run()
    {
        for (int i = dependencyFirst; i < dependencyFirst + dependencyCount; i++)
        {
            if ((*nodes)[i].runs.load() != 1)
                (*violations)++;
        }
        runs++;
    }
    static void Job(void* self) { static_cast<GraphNode*>(self)->Run(); }
};

struct GraphBatch
{
    GraphNode* first;
    static void Iteration(void* self, unsigned index) { static_cast<GraphBatch*>(self)->first[index].Run(); }
};
} // namespace jobsystemtests

// Groups of one job, of a batch and of a parallel loop, each after a random earlier group, kicked
// deferred, immediately and through a dispatcher. Every job must run once and after every job of the
// group it depends on.
TEST_F(JobSystemTest, RandomDependencyGraphRunsEveryJobOnceAfterItsDependencies)
{
    constexpr int kGroups = 1500;
    constexpr int kMaxJobsPerGroup = 4;
    std::mt19937 random(12345);
    std::vector<jobsystemtests::GraphNode> nodes(kGroups * kMaxJobsPerGroup);
    std::vector<jobsystemtests::GraphBatch> batches(kGroups);
    std::vector<JobGroupHandle> handles(kGroups);
    std::vector<int> firstNode(kGroups);
    std::vector<int> jobCount(kGroups);
    std::atomic<int> violations{0};

    JobBatchDispatcher dispatcher(kJobFlagDeferred, 16);
    int used = 0;
    for (int g = 0; g < kGroups; g++)
    {
        const int dependencyGroup = g > 0 && random() % 8 != 0 ? static_cast<int>(random() % g) : -1;
        const JobGroupHandle dependency = dependencyGroup >= 0 ? handles[dependencyGroup] : JobGroupHandle();
        const int kind = static_cast<int>(random() % 4);
        const JobScheduleFlags flags = random() % 2 == 0 ? kJobFlagDeferred : kJobFlagImmediate;
        const int jobs = kind == 0 || kind == 3 ? 1 : 1 + static_cast<int>(random() % kMaxJobsPerGroup);
        firstNode[g] = used;
        jobCount[g] = jobs;
        for (int j = 0; j < jobs; j++)
        {
            jobsystemtests::GraphNode& node = nodes[used + j];
            node.nodes = &nodes;
            node.violations = &violations;
            if (dependencyGroup >= 0)
            {
                node.dependencyFirst = firstNode[dependencyGroup];
                node.dependencyCount = jobCount[dependencyGroup];
            }
        }
        switch (kind)
        {
        case 0:
            ScheduleJobAfter(handles[g], &jobsystemtests::GraphNode::Job, &nodes[used], dependency, flags);
            break;
        case 1:
        {
            JobBatchItem items[kMaxJobsPerGroup];
            for (int j = 0; j < jobs; j++)
                items[j] = JobBatchItem{&jobsystemtests::GraphNode::Job, &nodes[used + j]};
            ScheduleJobBatchAfter(handles[g], items, jobs, dependency, flags);
            break;
        }
        case 2:
            batches[g].first = &nodes[used];
            ScheduleParallelJobAfter(handles[g], &jobsystemtests::GraphBatch::Iteration, &batches[g], jobs, dependency,
                                     nullptr, flags);
            break;
        default:
            dispatcher.ScheduleJob(handles[g], &jobsystemtests::GraphNode::Job, &nodes[used], dependency);
            break;
        }
        used += jobs;
    }
    dispatcher.Kick();
    for (JobGroupHandle& handle : handles)
        WaitForJobGroup(handle);

    int wrongRuns = 0;
    int checkedDependencies = 0;
    for (int i = 0; i < used; i++)
    {
        wrongRuns += nodes[i].runs.load() != 1;
        checkedDependencies += nodes[i].dependencyCount;
    }
    EXPECT_EQ(wrongRuns, 0);
    EXPECT_EQ(violations.load(), 0);
    // Groups of several jobs depend on groups of several jobs, so later jobs of a group are checked too.
    EXPECT_GT(checkedDependencies, used);
}

namespace jobsystemtests
{
struct MainThreadProbe
{
    std::atomic<int> runs{0};
    std::atomic<bool> onMainThread{false};
    std::atomic<int> dependencyRunsSeen{-1};
    std::atomic<int>* dependencyCounter = nullptr;
    JobGroupHandle scheduled;

    static void Run(void* self)
    {
        MainThreadProbe* probe = static_cast<MainThreadProbe*>(self);
        probe->onMainThread = CurrentThreadIsMainThread();
        if (probe->dependencyCounter != nullptr)
            probe->dependencyRunsSeen = probe->dependencyCounter->load();
        probe->runs++;
    }
    // A worker asks for main-thread work, as a web request does.
    static void ScheduleFromWorker(void* self)
    {
        MainThreadProbe* probe = static_cast<MainThreadProbe*>(self);
        probe->scheduled = ScheduleMainThreadJob(&MainThreadProbe::Run, probe, JobGroupHandle());
    }
};
} // namespace jobsystemtests

TEST_F(JobSystemTest, MainThreadJobsRunOnlyThroughExecuteOneMainThreadJob)
{
    jobsystemtests::MainThreadProbe probe;
    JobGroupHandle worker;
    ScheduleJob(worker, &jobsystemtests::MainThreadProbe::ScheduleFromWorker, &probe, kJobFlagImmediate);
    WaitForJobGroup(worker);
    ASSERT_FALSE(probe.scheduled.IsEmpty());

    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(probe.runs.load(), 0);
    EXPECT_FALSE(IsJobGroupDone(probe.scheduled));

    EXPECT_TRUE(ExecuteOneMainThreadJob());
    EXPECT_FALSE(ExecuteOneMainThreadJob());
    EXPECT_EQ(probe.runs.load(), 1);
    EXPECT_TRUE(probe.onMainThread.load());
    EXPECT_TRUE(IsJobGroupDone(probe.scheduled));
}

TEST_F(JobSystemTest, MainThreadJobWaitsForItsDependency)
{
    std::atomic<int> counter{0};
    JobGroupHandle dependency;
    ScheduleParallelJob(
        dependency,
        [](void* c, unsigned)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            static_cast<std::atomic<int>*>(c)->fetch_add(1);
        },
        &counter, 8);
    jobsystemtests::MainThreadProbe probe;
    probe.dependencyCounter = &counter;
    JobGroupHandle handle = ScheduleMainThreadJob(&jobsystemtests::MainThreadProbe::Run, &probe, dependency);
    // Waiting on a main-thread group from the main thread runs it.
    WaitForJobGroup(handle);
    EXPECT_EQ(probe.runs.load(), 1);
    EXPECT_EQ(probe.dependencyRunsSeen.load(), 8);
    WaitForJobGroup(dependency);
}

TEST_F(JobSystemTest, FenceListCompletesAfterEveryGroup)
{
    constexpr int kGroups = 5;
    std::vector<jobsystemtests::ParallelState*> states;
    JobFenceHolder holder;
    // Capacity 2: the list grows as groups are added.
    BeginFenceList(holder, 2);
    for (int i = 0; i < kGroups; i++)
    {
        states.push_back(new jobsystemtests::ParallelState(100));
        AddParallelJobToFenceList(holder, &jobsystemtests::ParallelState::Iteration, states.back(), 100,
                                  JobGroupHandle(), &jobsystemtests::ParallelState::Completion);
    }
    EndFenceList(holder);
    EXPECT_EQ(holder.list, nullptr);
    WaitForJobGroup(holder.handle);
    for (jobsystemtests::ParallelState* state : states)
    {
        EXPECT_EQ(state->total.load(), 100);
        EXPECT_EQ(state->completions.load(), 1);
        delete state;
    }
}

TEST_F(JobSystemTest, ExecuteOneJobIfAvailableRunsPendingWorkHere)
{
    JobGroupHandle handle;
    std::atomic<int> counter{0};
    // No queue work at all: nothing to do.
    while (ExecuteOneJobIfAvailable())
    {
    }
    EXPECT_FALSE(ExecuteOneJobIfAvailable());
    ScheduleParallelJob(
        handle, [](void* c, unsigned) { static_cast<std::atomic<int>*>(c)->fetch_add(1); }, &counter, 64);
    while (ExecuteOneJobIfAvailable())
    {
    }
    WaitForJobGroup(handle);
    EXPECT_EQ(counter.load(), 64);
}

namespace jobsystemtests
{
// Iteration 0 runs first on the thread that takes the range, right after it split off the rest, and
// does not return before every other iteration ran: they must be taken from that thread's deque.
struct BlockedSplitter
{
    static constexpr int kIterations = 8;
    std::atomic<int> hits[kIterations] = {};
    std::atomic<int> othersDone{0};
    std::atomic<bool> timedOut{false};
    std::mutex mutex;
    std::set<pthread_t> threads;

    static void Iteration(void* self, unsigned index)
    {
        BlockedSplitter* state = static_cast<BlockedSplitter*>(self);
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            state->threads.insert(pthread_self());
        }
        state->hits[index]++;
        if (index != 0)
        {
            state->othersDone++;
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (state->othersDone.load() < kIterations - 1)
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                state->timedOut = true;
                return;
            }
            std::this_thread::yield();
        }
    }
};
} // namespace jobsystemtests

TEST_F(JobSystemTest, RangesSplitOffByABlockedThreadRunElsewhere)
{
    for (JobScheduleFlags flags : {kJobFlagImmediate, kJobFlagDeferred})
    {
        jobsystemtests::BlockedSplitter state;
        JobGroupHandle handle;
        ScheduleParallelJob(handle, &jobsystemtests::BlockedSplitter::Iteration, &state,
                            jobsystemtests::BlockedSplitter::kIterations, nullptr, flags);
        WaitForJobGroup(handle);
        EXPECT_FALSE(state.timedOut.load()) << "flags " << flags;
        for (std::atomic<int>& hit : state.hits)
            EXPECT_EQ(hit.load(), 1) << "flags " << flags;
        EXPECT_GE(state.threads.size(), 2u) << "flags " << flags;
    }
}

TEST(JobSystemStopped, SchedulingRunsJobsHereWithEmptyHandles)
{
    ASSERT_FALSE(IsJobSystemRunning());
    SendIdleWorkersToSleep();
    EXPECT_FALSE(ExecuteOneJobIfAvailable());
    EXPECT_FALSE(ExecuteOneMainThreadJob());
    EXPECT_EQ(GetJobWorkerCount(), 0);

    std::atomic<int> counter{0};
    JobGroupHandle handle;
    ScheduleJob(handle, &jobsystemtests::Increment, &counter);
    EXPECT_TRUE(handle.IsEmpty());
    jobsystemtests::ParallelState state(10);
    ScheduleParallelJob(handle, &jobsystemtests::ParallelState::Iteration, &state, 10,
                        &jobsystemtests::ParallelState::Completion);
    EXPECT_TRUE(handle.IsEmpty());
    const JobGroupHandle mainThread = ScheduleMainThreadJob(&jobsystemtests::Increment, &counter, JobGroupHandle());
    EXPECT_TRUE(mainThread.IsEmpty());
    EXPECT_EQ(counter.load(), 2);
    EXPECT_EQ(state.total.load(), 10);
    EXPECT_EQ(state.completions.load(), 1);
}
