#include "Runtime/Core/Jobs/WorkerJobQueue.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <thread>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Jobs/AtomicQueue.h"
#include "Runtime/Core/Jobs/AtomicStack.h"
#include "Runtime/Core/Jobs/JobThreadSlot.h"
#include "Runtime/Core/Threads/EngineMutex.h"
#include "Runtime/Core/Threads/EngineThread.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Core/Threads/SpinPause.h"

namespace workerjobqueue
{
// Shared by every queue: a record may be freed by one queue and reused by another.
std::atomic<AtomicStack*> s_FreeGroupNodes{nullptr};
std::atomic<AtomicStack*> s_FreeJobs{nullptr};
int s_LiveQueues = 0;

EngineMutex& FreeListMutex()
{
    static EngineMutex mutex;
    return mutex;
}

// True for the queue that made the lists.
bool AcquireFreeLists()
{
    ScopedMutexLock lock(FreeListMutex());
    if (s_LiveQueues++ != 0)
        return false;
    s_FreeGroupNodes.store(AtomicStack::Create());
    s_FreeJobs.store(AtomicStack::Create());
    return true;
}

// The last queue frees every recycled record: nothing can pop them any more.
void ReleaseFreeLists()
{
    ScopedMutexLock lock(FreeListMutex());
    if (--s_LiveQueues != 0)
        return;
    AtomicStack* groupNodes = s_FreeGroupNodes.exchange(nullptr);
    for (AtomicNode* node = groupNodes->PopAll(); node != nullptr;)
    {
        AtomicNode* next = node->Next();
        JobGroup* group = GroupOfNode(static_cast<JobGroupNode*>(node));
        group->~JobGroup();
        FreeWithLabel(group, kMemThread);
        FreeWithLabel(node, kMemThread);
        node = next;
    }
    AtomicStack::Destroy(groupNodes);

    AtomicStack* jobs = s_FreeJobs.exchange(nullptr);
    for (AtomicNode* node = jobs->PopAll(); node != nullptr;)
    {
        AtomicNode* next = node->Next();
        FreeWithLabel(node, kMemThread);
        node = next;
    }
    AtomicStack::Destroy(jobs);
}

// The rounds of SpinPause a main thread left waiting spends watching before it sleeps.
constexpr int kIdleSpinRounds = 16384;
// How long an idle worker watches for work before it sleeps: long enough to cover the gaps between
// one frame's kicks, so those find a watcher instead of paying for a wake-up, and no longer. A watch
// that outlasts the frame's work spans the wait for the renderer too, and there a watching worker
// holds a processor the renderer's threads want: a watch of a millisecond made a software-rendered
// frame 5-7 % slower than one of 200 µs. Timed by the clock: a yield returns at once on an idle
// processor and only after another thread's turn on a busy one, so no count of them lasts a known time.
constexpr std::chrono::microseconds kIdleWatch{200};
// The first workers always watch for work when idle. The others watch while they get the work they
// see, and sleep once that many looks in a row found a job another thread took first: fifteen watchers
// reading the kicking thread's lines while it writes its job there cost each kick more than the job.
constexpr int kAlwaysWatchingWorkers = 2;
constexpr int kLostLooksBeforeSleep = 4;

// The calling thread's slot in the queue it last used: set by each worker for its own queue, and by
// the main thread once its identity is known (the player may record it after the queues exist).
struct CurrentSlotRecord
{
    uint64_t serial = 0;
    JobThreadSlot* slot = nullptr;
};
thread_local CurrentSlotRecord t_CurrentSlot;
std::atomic<uint64_t> s_NextSerial{1};

JobRecord* NewJob()
{
    // A queue that cannot make the records its jobs run from cannot go on: the process quits, reporting it.
    void* memory = AllocateWithLabelOrExit(sizeof(JobRecord), alignof(JobRecord), kMemThread, __FILE__, __LINE__);
    // Its link is only ever written atomically (a losing pop may read it); the caller sets the rest.
    return new (memory) JobRecord;
}

// A group with its node, linked both ways as recycled ones are.
JobGroupNode* NewGroupNode()
{
    void* nodeMemory = AllocateWithLabelOrExit(sizeof(JobGroupNode), 16, kMemThread, __FILE__, __LINE__);
    void* groupMemory = AllocateWithLabelOrExit(sizeof(JobGroup), alignof(JobGroup), kMemThread, __FILE__, __LINE__);
    // Left unset here: a dequeue that loses its race may read a node it saw go by, so the node's
    // words are only ever written atomically.
    JobGroupNode* node = new (nodeMemory) JobGroupNode;
    JobGroup* group = new (groupMemory) JobGroup();
    node->SetPayload(0, group);
    group->node = node;
    return node;
}

// Each thread's cache parks up to two batches of each kind of record, and threads that finish jobs
// free more than they make. Without a stock that covers the caches and the records in flight, records
// parked in them or held by late workers would make frames allocate new ones long after the start.
void StockFreeLists(uint32_t slotCount)
{
    const uint32_t count = slotCount * 2 * FreeNodeCache::kBatch + WorkerJobQueue::kStockedInFlight;
    AtomicStack& freeJobs = *s_FreeJobs.load(std::memory_order_relaxed);
    AtomicStack& freeGroupNodes = *s_FreeGroupNodes.load(std::memory_order_relaxed);
    for (uint32_t i = 0; i < count; i++)
    {
        freeJobs.Push(NewJob());
        freeGroupNodes.Push(NewGroupNode());
    }
}

JobRecord* AllocateJob(JobThreadSlot* slot)
{
    AtomicStack& freeJobs = *s_FreeJobs.load(std::memory_order_relaxed);
    AtomicNode* recycled = slot != nullptr ? slot->freeJobs.Take(freeJobs) : freeJobs.Pop();
    return recycled != nullptr ? static_cast<JobRecord*>(recycled) : NewJob();
}

// A chain of count records, the shortfall newly allocated. Without a slot they come off the shared
// list a run at a time, so that a large group costs a few exchanges, not one each.
JobRecord* AllocateJobChain(JobThreadSlot* slot, uint32_t count, JobRecord*& last)
{
    AtomicStack* freeJobs = s_FreeJobs.load(std::memory_order_relaxed);
    JobRecord* first = nullptr;
    last = nullptr;
    for (uint32_t have = 0; have < count;)
    {
        AtomicNode* runLast = nullptr;
        uint32_t taken = 1;
        AtomicNode* run =
            slot != nullptr ? slot->freeJobs.Take(*freeJobs) : freeJobs->PopUpTo(count - have, runLast, taken);
        if (run == nullptr)
        {
            run = NewJob();
            taken = 1;
        }
        if (taken == 1)
            runLast = run;
        if (last != nullptr)
            last->SetNext(run);
        else
            first = static_cast<JobRecord*>(run);
        last = static_cast<JobRecord*>(runLast);
        have += taken;
    }
    if (last != nullptr)
        last->SetNext(nullptr);
    return first;
}

void RecycleJob(JobThreadSlot* slot, JobRecord* job)
{
    AtomicStack& freeJobs = *s_FreeJobs.load(std::memory_order_relaxed);
    if (slot != nullptr)
        slot->freeJobs.Give(job, freeJobs);
    else
        freeJobs.Push(job);
}

void RecycleJobs(JobThreadSlot* slot, JobRecord* first, JobRecord* last)
{
    AtomicStack& freeJobs = *s_FreeJobs.load(std::memory_order_relaxed);
    if (slot == nullptr)
    {
        freeJobs.PushRange(first, last);
        return;
    }
    for (JobRecord* job = first;;)
    {
        JobRecord* next = static_cast<JobRecord*>(job->Next());
        slot->freeJobs.Give(job, freeJobs);
        if (job == last)
            break;
        job = next;
    }
}

void RecycleGroup(JobThreadSlot* slot, JobGroup* group)
{
    AtomicStack& freeGroupNodes = *s_FreeGroupNodes.load(std::memory_order_relaxed);
    if (slot != nullptr)
        slot->freeGroupNodes.Give(group->node, freeGroupNodes);
    else
        freeGroupNodes.Push(group->node);
}

JobGroupNode* TakeGroupNode(JobThreadSlot* slot)
{
    AtomicStack& freeGroupNodes = *s_FreeGroupNodes.load(std::memory_order_relaxed);
    return static_cast<JobGroupNode*>(slot != nullptr ? slot->freeGroupNodes.Take(freeGroupNodes)
                                                      : freeGroupNodes.Pop());
}

// The record a main thread pushes on a running group so that its completion wakes it.
void SignalWaiter(void* semaphore)
{
    static_cast<Semaphore*>(semaphore)->Signal();
}

// Created on the thread's first blocking wait and kept for the thread's life.
struct WaiterRecord
{
    WaiterRecord() { semaphore.Create(); }
    Semaphore semaphore;
};

Semaphore& CurrentThreadWaiter()
{
    thread_local WaiterRecord record;
    return record.semaphore;
}

int WorkerProcessor(int processorBase, int worker)
{
    const int shift = processorBase + worker - 1;
    return processorBase < 0 || shift < 0 || shift > 30 ? -1 : 1 << shift;
}
} // namespace workerjobqueue

WorkerJobQueue::WorkerJobQueue(int workerCount, size_t tempAllocatorSize, int processorBase, int flags,
                               const char* queueName, const char* threadName, size_t threadStackSize)
    : m_WorkerCount(std::max(workerCount, 0)), m_WakeSemaphore(std::max(workerCount, 0)), m_QueueName(queueName),
      m_ThreadName(threadName), m_Flag((flags & 2) != 0)
{
    if (workerjobqueue::AcquireFreeLists())
        workerjobqueue::StockFreeLists(uint32_t(m_WorkerCount + 1));
    m_ReadyJobs = AtomicStack::Create();
    m_PendingGroups = AtomicQueue::Create();
    m_MainThreadGroups = AtomicQueue::Create();
    m_Serial = workerjobqueue::s_NextSerial.fetch_add(1, std::memory_order_relaxed);
    void* slots = AllocateWithLabel(sizeof(JobThreadSlot) * (m_WorkerCount + 1), alignof(JobThreadSlot), kMemThread, 0,
                                    __FILE__, __LINE__);
    m_Slots = static_cast<JobThreadSlot*>(slots);
    for (int i = 0; i <= m_WorkerCount; i++)
        new (&m_Slots[i]) JobThreadSlot();
    m_DefaultGroup = CreateGroup(0, nullptr, 0);
    m_DefaultVersion = static_cast<uint32_t>(m_DefaultGroup->jobList.ReadTag() + 2);

    void* memory = AllocateWithLabel(sizeof(EngineThread) * m_WorkerCount, alignof(EngineThread), kMemThread, 0,
                                     __FILE__, __LINE__);
    m_Workers = static_cast<EngineThread*>(memory);
    for (int i = 0; i < m_WorkerCount; i++)
    {
        new (&m_Workers[i]) EngineThread();
        m_Workers[i].SetTempAllocatorSize(tempAllocatorSize);
        m_Workers[i].SetName(m_ThreadName);
        m_Workers[i].Start(&WorkerJobQueue::WorkerMain, this, threadStackSize,
                           workerjobqueue::WorkerProcessor(processorBase, i));
    }
}

WorkerJobQueue::~WorkerJobQueue()
{
    Shutdown(kQuitNow);
}

void WorkerJobQueue::Shutdown(int mode)
{
    int expected = kQuitNone;
    if (!m_QuitMode.compare_exchange_strong(expected, mode))
        return;
    m_WakeSemaphore.Release(m_WorkerCount);
    for (int i = 0; i < m_WorkerCount; i++)
        m_Workers[i].Join(1);
    for (int i = 0; i < m_WorkerCount; i++)
        m_Workers[i].~EngineThread();
    FreeWithLabel(m_Workers, kMemThread);
    m_Workers = nullptr;

    // A stop-now leaves work behind, and even a finished group stays referenced by the pending-group
    // queue until someone dequeues it. Destroying the containers would lose those records (and the
    // jobs' completions), so the calling thread runs what is left and drops the queue references.
    while (ExecuteOneMainThreadGroup() || ExecuteReadyJob() || StartPendingGroup())
    {
    }
    workerjobqueue::RecycleGroup(CurrentSlot(), m_DefaultGroup);
    m_DefaultGroup = nullptr;
    AtomicStack& freeJobs = *workerjobqueue::s_FreeJobs.load();
    AtomicStack& freeGroupNodes = *workerjobqueue::s_FreeGroupNodes.load();
    for (int i = 0; i <= m_WorkerCount; i++)
    {
        m_Slots[i].freeJobs.Flush(freeJobs);
        m_Slots[i].freeGroupNodes.Flush(freeGroupNodes);
        m_Slots[i].~JobThreadSlot();
    }
    FreeWithLabel(m_Slots, kMemThread);
    m_Slots = nullptr;
    AtomicQueue::Destroy(m_MainThreadGroups);
    AtomicQueue::Destroy(m_PendingGroups);
    AtomicStack::Destroy(m_ReadyJobs);
    m_MainThreadGroups = m_PendingGroups = nullptr;
    m_ReadyJobs = nullptr;
    workerjobqueue::ReleaseFreeLists();
}

void WorkerJobQueue::SetWorkerPriorities(int priority)
{
    for (int i = 0; i < m_WorkerCount; i++)
        m_Workers[i].ChangePriority(priority);
}

JobThreadSlot* WorkerJobQueue::CurrentSlot() const
{
    workerjobqueue::CurrentSlotRecord& current = workerjobqueue::t_CurrentSlot;
    if (current.serial == m_Serial)
        return current.slot;
    if (!CurrentThreadIsMainThread())
        return nullptr;
    // The main thread's identity is recorded once, so its slot can be kept like a worker's.
    current = {m_Serial, &m_Slots[m_WorkerCount]};
    return current.slot;
}

JobGroup* WorkerJobQueue::CreateGroup(uint32_t jobCount, JobGroup* dependency, uint32_t dependencyVersion)
{
    JobThreadSlot* slot = CurrentSlot();
    JobGroupNode* node = workerjobqueue::TakeGroupNode(slot);
    JobGroup* group;
    if (node != nullptr)
    {
        group = GroupOfNode(node);
    }
    else
    {
        node = workerjobqueue::NewGroupNode();
        group = GroupOfNode(node);
    }
    node->SetNext(nullptr);
    node->SetPayload(0, group);
    node->SetPayload(1, nullptr);
    node->SetPayload(2, nullptr);
    group->node = node;
    group->completion = nullptr;
    group->completionData = nullptr;
    group->dependency = dependency;
    group->dependencyVersion = dependencyVersion;
    group->kickType.store(kJobKickDeferred, std::memory_order_relaxed);

    JobRecord* last = nullptr;
    JobRecord* first = workerjobqueue::AllocateJobChain(slot, jobCount, last);
    for (JobRecord* job = first; job != nullptr; job = NextJob(job))
    {
        job->group = group;
        job->index = 0;
        job->count = 1;
        job->pendingSettled = false;
    }
    group->lastJob = last;
    // Published with the group by its kick. Until then nobody can change the job list: a waiter still
    // holding a handle of an earlier generation sees a newer tag and leaves it alone.
    group->count.store(jobCount, std::memory_order_relaxed);
    group->jobList.SetUnshared(first, group->jobList.ReadTag());
    return group;
}

JobGroup* WorkerJobQueue::CreateParallelGroup(uint32_t iterations, JobGroup* dependency, uint32_t dependencyVersion)
{
    JobGroup* group = CreateGroup(iterations != 0 ? 1 : 0, dependency, dependencyVersion);
    if (JobRecord* job = FirstJob(group))
    {
        // A few ranges a thread: enough for a thread that falls behind to be made up by the others,
        // few enough that each range's exchanges stay small beside its work.
        constexpr uint32_t kRangesPerThread = 4;
        job->index = 0x80000000u;
        job->count = iterations;
        job->grain = std::max<uint32_t>(iterations / (kRangesPerThread * static_cast<uint32_t>(m_WorkerCount + 1)), 1);
        group->count.store(iterations, std::memory_order_relaxed);
    }
    return group;
}

JobGroupHandle WorkerJobQueue::KickGroup(JobGroup* group, int kickType)
{
    if (group->lastJob == nullptr)
    {
        workerjobqueue::RecycleGroup(CurrentSlot(), group);
        return JobGroupHandle();
    }
    // Once handed over, the group may complete and be reused at any moment: read it all first.
    const uint64_t tag = group->jobList.ReadTag();
    const JobGroupHandle handle{group, static_cast<uint32_t>(tag + 2)};
    group->kickType.store(kickType, std::memory_order_release);
    if (kickType == kJobKickMainThread)
    {
        group->count.fetch_or(JobGroup::kQueueReference);
        m_MainThreadGroups->Enqueue(group->node);
        return handle;
    }

    const uint32_t jobCount = group->JobCount();
    AddPendingJobs(CurrentSlot(), static_cast<int32_t>(jobCount));
    if (kickType == kJobKickImmediate)
    {
        JobRecord* last = group->lastJob;
        JobGroup* dependency = group->dependency;
        const uint32_t dependencyVersion = group->dependencyVersion;
        // Nobody else holds this generation's handle yet, so the start needs no exchange.
        JobRecord* first = static_cast<JobRecord*>(group->jobList.ReadPointer());
        group->jobList.SetUnshared(nullptr, tag + 1);
        JobThreadSlot* slot = first == last ? CurrentSlot() : nullptr;
        if (IsRealDependency(dependency))
            ChainJobs(first, last, dependency, dependencyVersion);
        else if (slot == nullptr || !slot->ready.Push(first))
            m_ReadyJobs->PushRange(first, last);
    }
    else
    {
        group->count.fetch_or(JobGroup::kQueueReference);
        m_PendingGroups->Enqueue(group->node);
    }
    ReleaseWorkers(jobCount);
    return handle;
}

void WorkerJobQueue::KickGroupChain(JobGroupNode* first, JobGroupNode* last, int jobCount)
{
    AddPendingJobs(CurrentSlot(), jobCount);
    m_PendingGroups->EnqueueRange(first, last);
    ReleaseWorkers(static_cast<uint32_t>(jobCount));
}

void WorkerJobQueue::AddPendingJobs(JobThreadSlot* slot, int32_t count)
{
    if (slot != nullptr)
        slot->AddPendingJobs(count);
    else
        m_PendingJobCount.fetch_add(count);
}

int32_t WorkerJobQueue::PendingJobCount() const
{
    int32_t pending = m_PendingJobCount.load();
    for (int i = 0; i <= m_WorkerCount; i++)
        pending += m_Slots[i].pendingJobs.load(std::memory_order_relaxed);
    return pending;
}

bool WorkerJobQueue::IsRealDependency(const JobGroup* dependency) const
{
    return dependency != nullptr && dependency != m_DefaultGroup;
}

void WorkerJobQueue::ReleaseWorkers(uint32_t jobCount)
{
    // Pairs with the fence a worker passes between leaving the active count and its last look for
    // work: either it sees these jobs or it is counted here as asleep. Workers still awake find the
    // jobs themselves, so only sleepers are woken, and no wake-up is stored for a worker that never
    // slept (it would turn its next sleep into one more idle round).
    std::atomic_thread_fence(std::memory_order_seq_cst);
    const int sleeping = m_WorkerCount - m_ActiveWorkerCount.load();
    // Each watching worker takes one of the jobs, so a single job wakes nobody while one watches. A
    // watcher takes one job however many kicks see it watching: each kick claims the watchers it
    // counts on, and the next finds them claimed and wakes a sleeper instead.
    int32_t watching = m_WatchingWorkerCount.load();
    int32_t claimed = 0;
    do
        claimed = static_cast<int32_t>(std::min<int64_t>(watching, jobCount));
    while (claimed > 0 && !m_WatchingWorkerCount.compare_exchange_weak(watching, watching - claimed));
    const int64_t unwatched = int64_t(jobCount) - claimed;
    const int wake = std::min<int64_t>(std::min<int64_t>(m_WorkerCount, sleeping), unwatched);
    if (wake > 0)
        m_WakeSemaphore.Release(wake);
}

bool WorkerJobQueue::HasRunnableWork() const
{
    if (!m_ReadyJobs->IsEmpty() || !m_PendingGroups->IsEmpty())
        return true;
    for (int i = 0; i <= m_WorkerCount; i++)
        if (!m_Slots[i].ready.IsEmpty())
            return true;
    return false;
}

bool WorkerJobQueue::SpinUntilWork() const
{
    // The looks grow further apart: a worker that polled the ready stack on every round would take a
    // job its scheduler is about to run itself, and the hand-over would cost more than the job.
    constexpr int kLongestGap = 64;
    constexpr int kYieldsBetweenLooks = 4;
    const auto deadline = std::chrono::steady_clock::now() + workerjobqueue::kIdleWatch;
    const uint32_t sleepRequests = m_SleepRequests.load(std::memory_order_relaxed);
    int gap = 1;
    for (;;)
    {
        if (HasRunnableWork() || m_QuitMode.load(std::memory_order_relaxed) != kQuitNone)
            return true;
        if (gap == kLongestGap)
        {
            if (std::chrono::steady_clock::now() >= deadline ||
                m_SleepRequests.load(std::memory_order_relaxed) != sleepRequests)
                return false;
            // At the longest gap the processor goes to whoever waits for it: on a busy machine that is
            // often the thread about to kick the next jobs.
            for (int i = 0; i < kYieldsBetweenLooks; i++)
                std::this_thread::yield();
        }
        else
        {
            for (int i = 0; i < gap; i++)
                SpinPause();
            gap = std::min(gap * 2, kLongestGap);
        }
    }
}

void* WorkerJobQueue::WorkerMain(void* queue)
{
    static_cast<WorkerJobQueue*>(queue)->WorkerLoop();
    return nullptr;
}

void WorkerJobQueue::WorkerLoop()
{
    const int slotIndex = m_NextWorkerSlot.fetch_add(1);
    workerjobqueue::t_CurrentSlot = {m_Serial, &m_Slots[slotIndex]};
    const bool alwaysWatches = slotIndex < workerjobqueue::kAlwaysWatchingWorkers;
    int lostLooks = 0;
    m_ActiveWorkerCount.fetch_add(1);
    while (m_QuitMode.load() != kQuitNow)
    {
        if (ExecuteReadyJob() || StartPendingGroup())
        {
            lostLooks = 0;
            continue;
        }
        if (m_QuitMode.load() == kQuitWhenIdle)
            break;
        if (PendingJobCount() < m_ActiveWorkerCount.load())
        {
            if (alwaysWatches || lostLooks < workerjobqueue::kLostLooksBeforeSleep)
            {
                // Only the always-watching workers are counted: the count's line stays with two
                // writers, while the others come and go with every share of a group.
                if (alwaysWatches)
                    m_WatchingWorkerCount.fetch_add(1);
                const bool found = SpinUntilWork();
                // A claimed watcher leaves nothing to take back. It owes a kick a job, which it takes
                // on the next pass, or, when it found none, once its look before sleeping sees it.
                if (alwaysWatches)
                {
                    int32_t watching = m_WatchingWorkerCount.load();
                    while (watching > 0 && !m_WatchingWorkerCount.compare_exchange_weak(watching, watching - 1))
                    {
                    }
                }
                if (found)
                {
                    // Counted as lost until the next pass takes a job.
                    lostLooks++;
                    continue;
                }
            }
            lostLooks = 0;
            m_ActiveWorkerCount.fetch_sub(1);
            std::atomic_thread_fence(std::memory_order_seq_cst);
            if (!HasRunnableWork() && m_QuitMode.load() == kQuitNone)
            {
                // Workers free more records than they take; a sleeping one's stock would sit idle while
                // the schedulers make new records, so it goes back to the shared lists first.
                workerjobqueue::t_CurrentSlot.slot->freeJobs.Flush(*workerjobqueue::s_FreeJobs.load());
                workerjobqueue::t_CurrentSlot.slot->freeGroupNodes.Flush(*workerjobqueue::s_FreeGroupNodes.load());
                m_WakeSemaphore.Wait();
            }
            m_ActiveWorkerCount.fetch_add(1);
        }
        else
        {
            // Work is out but not yet runnable (waiting on a dependency): stay awake for it.
            std::this_thread::yield();
        }
    }
    m_ActiveWorkerCount.fetch_sub(1);
}

bool WorkerJobQueue::ExecuteOneJob()
{
    return ExecuteReadyJob() || StartPendingGroup();
}

uint32_t WorkerJobQueue::ReadyShare(const JobGroup* group) const
{
    // A share of what the group has left that shrinks as it drains, so that a large group of small
    // jobs costs a few exchanges on the shared stack and counts while a few long jobs still spread
    // one to a thread.
    const uint32_t left = group->count.load(std::memory_order_relaxed) & JobGroup::kUnitMask;
    return std::max<uint32_t>(left / (2 * static_cast<uint32_t>(m_WorkerCount + 1)), 1);
}

bool WorkerJobQueue::ExecuteReadyJob(JobGroup** completed)
{
    JobThreadSlot* slot = CurrentSlot();
    JobRecord* job = slot != nullptr ? slot->ready.Pop() : nullptr;
    bool shared = false;
    if (job == nullptr)
    {
        job = static_cast<JobRecord*>(m_ReadyJobs->Pop());
        shared = job != nullptr;
    }
    if (job == nullptr)
        job = StealReadyJob(slot);
    if (job == nullptr)
        return false;
    JobGroup* group = job->group;
    // A ready job's group has started and cannot complete before this job: its tag is t + 1.
    const uint32_t version = static_cast<uint32_t>(group->jobList.ReadTag() + 1);
    if (!shared || job->IsRange())
    {
        if (ExecuteRecord(job, slot, version, 0) && completed != nullptr)
            *completed = group;
        return true;
    }
    JobRecord* last = job;
    uint32_t count = 1;
    const uint32_t share = ReadyShare(group);
    AtomicNode* restLast = nullptr;
    uint32_t restCount = 0;
    if (share > 1)
    {
        if (JobRecord* rest = static_cast<JobRecord*>(m_ReadyJobs->PopUpTo(share - 1, restLast, restCount)))
        {
            // Only the group's own single jobs are kept: a job that waits for another group must find
            // that group's jobs on the stack, not held behind it on this thread.
            last->SetNext(rest);
            for (; restCount > 0 && rest->group == group && !rest->IsRange(); restCount--)
            {
                last = rest;
                count++;
                if (restCount > 1)
                    rest = NextJob(rest);
            }
            if (restCount > 0)
                m_ReadyJobs->PushRange(rest, restLast);
        }
    }
    if (ExecuteJobs(job, last, count, version, 0) && completed != nullptr)
        *completed = group;
    return true;
}

JobRecord* WorkerJobQueue::StealReadyJob(JobThreadSlot* thief)
{
    const uint32_t slotCount = static_cast<uint32_t>(m_WorkerCount + 1);
    const uint32_t start = thief != nullptr ? thief->stealFrom : 0;
    for (uint32_t i = 0; i < slotCount; i++)
    {
        const uint32_t victim = (start + i) % slotCount;
        JobThreadSlot& slot = m_Slots[victim];
        if (&slot == thief || slot.ready.IsEmpty())
            continue;
        if (JobRecord* job = slot.ready.Steal())
        {
            if (thief != nullptr)
                thief->stealFrom = victim;
            return job;
        }
    }
    return nullptr;
}

bool WorkerJobQueue::ExecuteRecord(JobRecord* job, JobThreadSlot* slot, uint32_t completionVersion,
                                   uint32_t queueReference)
{
    if (!job->IsRange())
        return ExecuteJobs(job, job, 1, completionVersion, queueReference);

    // A range's iterations leave the pending count when a thread first takes it, not half by half.
    JobGroup* group = job->group;
    BeginJobs(group, job->pendingSettled ? 0 : job->count);
    uint32_t units = 0;
    for (;;)
    {
        uint32_t split = 0;
        while (job->count > job->grain)
        {
            // The upper half goes out, the larger one when the count is odd; halves pushed earlier
            // are larger and sit nearer the top, where thieves take them.
            const uint32_t kept = job->count / 2;
            JobRecord* half = workerjobqueue::AllocateJob(slot);
            half->forEachFunction = job->forEachFunction;
            half->userData = job->userData;
            half->index = job->index + kept;
            half->count = job->count - kept;
            half->group = group;
            half->grain = job->grain;
            half->pendingSettled = true;
            job->count = kept;
            if (slot == nullptr || !slot->ready.Push(half))
                m_ReadyJobs->Push(half);
            split++;
        }
        if (split != 0)
            ReleaseWorkers(split);
        RunJobs(job, job);
        units += job->count;
        workerjobqueue::RecycleJob(slot, job);
        // This thread's next ready job is usually a half it split off the same range: it runs on,
        // and the group's count is settled once for all of them rather than once a half.
        job = slot != nullptr ? slot->ready.Pop() : nullptr;
        if (job == nullptr)
            break;
        if (job->group != group || !job->IsRange())
        {
            // Back where it was; a worker that looked in between and went to sleep is woken for it.
            slot->ready.Push(job);
            ReleaseWorkers(1);
            break;
        }
    }
    return SettleJobs(group, slot, units, completionVersion, queueReference);
}

bool WorkerJobQueue::StartPendingGroup()
{
    JobGroupNode* node = m_PendingGroups->Dequeue();
    if (node == nullptr)
        return false;
    JobGroup* group = GroupOfNode(node);
    group->node = node;
    const AtomicTaggedPointer::Value jobs = group->jobList.Read();
    if (jobs.pointer != nullptr && (jobs.tag & 1) == 0)
        StartGroup(group, jobs, JobGroup::kQueueReference);
    else
        DropQueueReference(group);
    return true;
}

bool WorkerJobQueue::StartGroup(JobGroup* group, AtomicTaggedPointer::Value jobs, uint32_t queueReference)
{
    JobRecord* first = static_cast<JobRecord*>(group->jobList.TakeIfUnchanged(jobs.pointer, jobs.tag));
    if (first != nullptr)
    {
        JobRecord* last = group->lastJob;
        if (!IsRealDependency(group->dependency))
        {
            if (first != last)
                m_ReadyJobs->PushRange(first->Next(), last);
            return ExecuteRecord(first, CurrentSlot(), static_cast<uint32_t>(jobs.tag + 2), queueReference);
        }
        ChainJobs(first, last, group->dependency, group->dependencyVersion);
    }
    if (queueReference != 0)
        DropQueueReference(group);
    return false;
}

void WorkerJobQueue::DropQueueReference(JobGroup* group)
{
    if (group->count.fetch_add(JobGroup::kQueueReference) + JobGroup::kQueueReference != 0)
        return;
    // The completing thread has counted down but may not have published the complete tag yet.
    while ((group->jobList.ReadTag() & 1) != 0)
        SpinPause();
    workerjobqueue::RecycleGroup(CurrentSlot(), group);
}

void WorkerJobQueue::ChainJobs(JobRecord* first, JobRecord* last, JobGroup* dependency, uint32_t dependencyVersion)
{
    while (IsRealDependency(dependency))
    {
        const AtomicTaggedPointer::Value state = dependency->jobList.Read();
        const uint32_t tag = static_cast<uint32_t>(state.tag);
        // A main-thread group never runs here; the jobs wait for it when they execute.
        if ((tag != dependencyVersion - 2 && tag != dependencyVersion - 1) ||
            dependency->kickType.load() == kJobKickMainThread)
            break;
        if (tag == dependencyVersion - 2)
        {
            JobRecord* taken = static_cast<JobRecord*>(dependency->jobList.TakeIfUnchanged(state.pointer, state.tag));
            if (taken == nullptr)
                continue;
            // The dependency's jobs are in our hands, so it cannot complete before ours are placed.
            dependency->jobList.PushChainIfTag(first, last, state.tag + 1);
            first = taken;
            last = dependency->lastJob;
            const uint32_t nextVersion = dependency->dependencyVersion;
            dependency = dependency->dependency;
            dependencyVersion = nextVersion;
            continue;
        }
        if (dependency->jobList.PushChainIfTag(first, last, state.tag))
            return;
        break;
    }
    m_ReadyJobs->PushRange(first, last);
}

void WorkerJobQueue::BeginJobs(JobGroup* group, uint32_t pendingUnits)
{
    if (pendingUnits != 0 && group->kickType.load(std::memory_order_relaxed) != kJobKickMainThread)
        AddPendingJobs(CurrentSlot(), -static_cast<int32_t>(pendingUnits));
    if (IsRealDependency(group->dependency))
        WaitForGroup(group->dependency, group->dependencyVersion, false);
}

void WorkerJobQueue::RunJobs(JobRecord* first, JobRecord* last)
{
    for (JobRecord* job = first;; job = NextJob(job))
    {
        if (job->IsRange())
        {
            const uint32_t begin = job->index & 0x7fffffffu;
            for (uint32_t i = begin; i < begin + job->count; i++)
                job->forEachFunction(job->userData, i);
        }
        else
        {
            job->function(job->userData);
        }
        if (job == last)
            break;
    }
}

bool WorkerJobQueue::ExecuteJobs(JobRecord* first, JobRecord* last, uint32_t unitCount, uint32_t completionVersion,
                                 uint32_t queueReference)
{
    // These jobs' units keep the group alive until they are settled.
    JobGroup* group = first->group;
    BeginJobs(group, unitCount);
    RunJobs(first, last);
    JobThreadSlot* slot = CurrentSlot();
    workerjobqueue::RecycleJobs(slot, first, last);
    return SettleJobs(group, slot, unitCount, completionVersion, queueReference);
}

bool WorkerJobQueue::SettleJobs(JobGroup* group, JobThreadSlot* slot, uint32_t unitCount, uint32_t completionVersion,
                                uint32_t queueReference)
{
    const JobCompletionFunction completion = group->completion;
    void* const completionData = group->completionData;
    const uint32_t adjustment = unitCount | queueReference;
    // Holding every unit and reference that is left, this thread is the only one that can change the
    // count: it empties it without an exchange.
    uint32_t remaining = 0;
    if (group->count.load(std::memory_order_acquire) == adjustment)
        group->count.store(0, std::memory_order_relaxed);
    else
        remaining = group->count.fetch_sub(adjustment) - adjustment;
    if (completion != nullptr && (remaining & JobGroup::kUnitMask) == 1)
    {
        completion(completionData);
        remaining = group->count.fetch_sub(1) - 1;
    }
    if ((remaining & JobGroup::kUnitMask) != 0)
        return false;

    JobRecord* runFirst = nullptr;
    JobRecord* runLast = nullptr;
    uint32_t runCount = 0;
    for (AtomicNode* node = group->jobList.SwapWithTag(completionVersion); node != nullptr;)
    {
        JobRecord* waiting = static_cast<JobRecord*>(node);
        node = node->Next();
        if (!waiting->IsRange() && waiting->function == &workerjobqueue::SignalWaiter)
        {
            void* semaphore = waiting->userData;
            workerjobqueue::RecycleJob(slot, waiting);
            workerjobqueue::SignalWaiter(semaphore);
            continue;
        }
        waiting->SetNext(runFirst);
        runFirst = waiting;
        if (runLast == nullptr)
            runLast = waiting;
        runCount++;
    }
    if (runFirst != nullptr)
    {
        m_ReadyJobs->PushRange(runFirst, runLast);
        ReleaseWorkers(runCount);
    }
    if (remaining == 0)
        workerjobqueue::RecycleGroup(slot, group);
    return true;
}

bool WorkerJobQueue::ExecuteOneMainThreadGroup()
{
    JobGroupNode* node = m_MainThreadGroups->Dequeue();
    if (node == nullptr)
        return false;
    JobGroup* group = GroupOfNode(node);
    group->node = node;
    const uint64_t tag = group->jobList.ReadTag();
    JobRecord* job = static_cast<JobRecord*>(group->jobList.SwapWithTag(tag));
    ExecuteJobs(job, job, 1, static_cast<uint32_t>(tag + 2), JobGroup::kQueueReference);
    return true;
}

void WorkerJobQueue::Wait(const JobGroupHandle& handle)
{
    WaitForGroup(handle.group, handle.version, true);
}

void WorkerJobQueue::WaitForGroup(JobGroup* group, uint32_t version, bool mayBlock)
{
    if (group == nullptr)
        return;
    const bool onMainThread = CurrentThreadIsMainThread();
    int idleRounds = 0;
    for (;;)
    {
        // The tag alone says whether the group is done, without the exchange that reading the pair
        // takes, which would pull the group's line away from the threads completing it.
        const uint64_t fullTag = group->jobList.ReadTag();
        const uint32_t tag = static_cast<uint32_t>(fullTag);
        if (tag != version - 2 && tag != version - 1)
        {
            AcquireCompletion(group->jobList);
            return;
        }

        if (group->kickType.load() == kJobKickMainThread)
        {
            const bool ran = onMainThread ? ExecuteOneMainThreadGroup() : ExecuteReadyJob();
            if (!ran)
                SpinPause();
            continue;
        }
        if (tag == version - 2)
        {
            const AtomicTaggedPointer::Value state = group->jobList.Read();
            if (static_cast<uint32_t>(state.tag) == version - 2 && StartGroup(group, state, 0))
                return;
            continue;
        }

        JobGroup* completed = nullptr;
        if (ExecuteReadyJob(&completed))
        {
            // Completed here, the group needs no second look.
            if (completed == group)
                return;
            idleRounds = 0;
            continue;
        }
        // Another thread holds the group's last jobs: they usually end sooner than a sleep and a
        // wake-up would take, so even the main thread watches for a while before it blocks.
        if (!mayBlock || !onMainThread || idleRounds++ < workerjobqueue::kIdleSpinRounds)
        {
            SpinPause();
            continue;
        }
        idleRounds = 0;
        // The signal goes on the list only while the group still runs, so its completion cannot be
        // missed between the push and the wait.
        Semaphore& waiter = workerjobqueue::CurrentThreadWaiter();
        JobThreadSlot* slot = CurrentSlot();
        JobRecord* signal = workerjobqueue::AllocateJob(slot);
        signal->function = &workerjobqueue::SignalWaiter;
        signal->userData = &waiter;
        signal->index = 0;
        signal->group = group;
        if (group->jobList.PushChainIfTag(signal, signal, fullTag))
            waiter.WaitForSignal();
        else
            workerjobqueue::RecycleJob(slot, signal);
    }
}
