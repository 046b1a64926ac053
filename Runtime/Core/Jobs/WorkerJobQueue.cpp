#include "Runtime/Core/Jobs/WorkerJobQueue.h"

#include <algorithm>
#include <new>
#include <thread>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Jobs/AtomicQueue.h"
#include "Runtime/Core/Jobs/AtomicStack.h"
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

void AcquireFreeLists()
{
    ScopedMutexLock lock(FreeListMutex());
    if (s_LiveQueues++ == 0)
    {
        s_FreeGroupNodes.store(AtomicStack::Create());
        s_FreeJobs.store(AtomicStack::Create());
    }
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

// The rounds of SpinPause an idle worker or a main thread left waiting spends watching before it
// sleeps: on the order of a millisecond, which a sleep and a wake-up cost on a busy machine. A
// worker's later rounds are yields, so its watch costs others little processor time.
constexpr int kIdleSpinRounds = 16384;

JobRecord* AllocateJob()
{
    if (AtomicNode* recycled = s_FreeJobs.load(std::memory_order_relaxed)->Pop())
        return static_cast<JobRecord*>(recycled);
    void* memory = AllocateWithLabel(sizeof(JobRecord), alignof(JobRecord), kMemThread, 0, __FILE__, __LINE__);
    // Its link is only ever written atomically (a losing pop may read it); the caller sets the rest.
    return new (memory) JobRecord;
}

// A chain of count records, taken off the free list a run at a time, the shortfall newly allocated.
// A group's records are taken together so that a large group costs a few exchanges, not one each.
JobRecord* AllocateJobChain(uint32_t count, JobRecord*& last)
{
    AtomicStack* freeJobs = s_FreeJobs.load(std::memory_order_relaxed);
    JobRecord* first = nullptr;
    last = nullptr;
    for (uint32_t have = 0; have < count;)
    {
        AtomicNode* runLast = nullptr;
        uint32_t taken = 0;
        AtomicNode* run = freeJobs->PopUpTo(count - have, runLast, taken);
        if (run == nullptr)
        {
            run = runLast = AllocateJob();
            taken = 1;
        }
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

void RecycleJob(JobRecord* job)
{
    s_FreeJobs.load(std::memory_order_relaxed)->Push(job);
}

void RecycleJobs(JobRecord* first, JobRecord* last)
{
    s_FreeJobs.load(std::memory_order_relaxed)->PushRange(first, last);
}

void RecycleGroup(JobGroup* group)
{
    s_FreeGroupNodes.load(std::memory_order_relaxed)->Push(group->node);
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
                               const char* queueName, const char* threadName)
    : m_WorkerCount(std::max(workerCount, 0)), m_WakeSemaphore(std::max(workerCount, 0)), m_QueueName(queueName),
      m_ThreadName(threadName), m_Flag((flags & 2) != 0)
{
    workerjobqueue::AcquireFreeLists();
    m_ReadyJobs = AtomicStack::Create();
    m_PendingGroups = AtomicQueue::Create();
    m_MainThreadGroups = AtomicQueue::Create();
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
        m_Workers[i].Start(&WorkerJobQueue::WorkerMain, this, 0, workerjobqueue::WorkerProcessor(processorBase, i));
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
    workerjobqueue::RecycleGroup(m_DefaultGroup);
    m_DefaultGroup = nullptr;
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

JobGroup* WorkerJobQueue::CreateGroup(uint32_t jobCount, JobGroup* dependency, uint32_t dependencyVersion)
{
    JobGroupNode* node = static_cast<JobGroupNode*>(workerjobqueue::s_FreeGroupNodes.load()->Pop());
    JobGroup* group;
    if (node != nullptr)
    {
        group = GroupOfNode(node);
    }
    else
    {
        void* nodeMemory = AllocateWithLabel(sizeof(JobGroupNode), 16, kMemThread, 0, __FILE__, __LINE__);
        void* groupMemory = AllocateWithLabel(sizeof(JobGroup), alignof(JobGroup), kMemThread, 0, __FILE__, __LINE__);
        // Left unset here: a dequeue that loses its race may read a node it saw go by, so the node's
        // words are only ever written atomically, below.
        node = new (nodeMemory) JobGroupNode;
        group = new (groupMemory) JobGroup();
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
    JobRecord* first = workerjobqueue::AllocateJobChain(jobCount, last);
    for (JobRecord* job = first; job != nullptr; job = NextJob(job))
    {
        job->group = group;
        job->index = 0;
    }
    group->lastJob = last;
    group->count.store(jobCount);
    group->jobList.Set(first, group->jobList.ReadTag());
    return group;
}

JobGroupHandle WorkerJobQueue::KickGroup(JobGroup* group, int kickType)
{
    if (group->lastJob == nullptr)
    {
        workerjobqueue::RecycleGroup(group);
        return JobGroupHandle();
    }
    // Once handed over, the group may complete and be reused at any moment: read it all first.
    const uint64_t tag = group->jobList.ReadTag();
    const JobGroupHandle handle{group, static_cast<uint32_t>(tag + 2)};
    group->kickType.store(kickType);
    if (kickType == kJobKickMainThread)
    {
        group->count.fetch_or(JobGroup::kQueueReference);
        m_MainThreadGroups->Enqueue(group->node);
        return handle;
    }

    const uint32_t jobCount = group->JobCount();
    m_PendingJobCount.fetch_add(static_cast<int32_t>(jobCount));
    if (kickType == kJobKickImmediate)
    {
        JobRecord* last = group->lastJob;
        JobGroup* dependency = group->dependency;
        const uint32_t dependencyVersion = group->dependencyVersion;
        JobRecord* first = static_cast<JobRecord*>(group->jobList.SwapWithTag(tag + 1));
        if (IsRealDependency(dependency))
            ChainJobs(first, last, dependency, dependencyVersion);
        else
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
    m_PendingJobCount.fetch_add(jobCount);
    m_PendingGroups->EnqueueRange(first, last);
    ReleaseWorkers(static_cast<uint32_t>(jobCount));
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
    const int wake = std::min<int64_t>(std::min<int64_t>(m_WorkerCount, sleeping), jobCount);
    if (wake > 0)
        m_WakeSemaphore.Release(wake);
}

bool WorkerJobQueue::HasRunnableWork() const
{
    return !m_ReadyJobs->IsEmpty() || !m_PendingGroups->IsEmpty();
}

bool WorkerJobQueue::SpinUntilWork() const
{
    // The looks grow further apart: a worker that polled the ready stack on every round would take a
    // job its scheduler is about to run itself, and the hand-over would cost more than the job.
    constexpr int kLongestGap = 64;
    int gap = 1;
    for (int spent = 0; spent < workerjobqueue::kIdleSpinRounds; spent += gap, gap = std::min(gap * 2, kLongestGap))
    {
        if (HasRunnableWork() || m_QuitMode.load(std::memory_order_relaxed) != kQuitNone)
            return true;
        // At the longest gap the processor goes to whoever waits for it: on a busy machine that is
        // often the thread about to kick the next jobs.
        if (gap == kLongestGap)
            std::this_thread::yield();
        else
            for (int i = 0; i < gap; i++)
                SpinPause();
    }
    return false;
}

void* WorkerJobQueue::WorkerMain(void* queue)
{
    static_cast<WorkerJobQueue*>(queue)->WorkerLoop();
    return nullptr;
}

void WorkerJobQueue::WorkerLoop()
{
    m_ActiveWorkerCount.fetch_add(1);
    while (m_QuitMode.load() != kQuitNow)
    {
        if (ExecuteReadyJob() || StartPendingGroup())
            continue;
        if (m_QuitMode.load() == kQuitWhenIdle)
            break;
        if (m_PendingJobCount.load() < m_ActiveWorkerCount.load())
        {
            if (SpinUntilWork())
                continue;
            m_ActiveWorkerCount.fetch_sub(1);
            std::atomic_thread_fence(std::memory_order_seq_cst);
            if (!HasRunnableWork() && m_QuitMode.load() == kQuitNone)
                m_WakeSemaphore.Wait();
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

bool WorkerJobQueue::ExecuteReadyJob()
{
    JobRecord* job = static_cast<JobRecord*>(m_ReadyJobs->Pop());
    if (job == nullptr)
        return false;
    JobGroup* group = job->group;
    JobRecord* last = job;
    uint32_t count = 1;
    const uint32_t share = ReadyShare(group);
    AtomicNode* restLast = nullptr;
    uint32_t restCount = 0;
    if (share > 1)
    {
        if (JobRecord* rest = static_cast<JobRecord*>(m_ReadyJobs->PopUpTo(share - 1, restLast, restCount)))
        {
            // Only the group's own jobs are kept: a job that waits for another group must find that
            // group's jobs on the stack, not held behind it on this thread.
            last->SetNext(rest);
            for (; restCount > 0 && rest->group == group; restCount--)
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
    // A ready job's group has started and cannot complete before this job: its tag is t + 1.
    const uint32_t version = static_cast<uint32_t>(group->jobList.ReadTag() + 1);
    ExecuteJobs(job, last, count, version, 0);
    return true;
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
            return ExecuteJobs(first, first, 1, static_cast<uint32_t>(jobs.tag + 2), queueReference);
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
    workerjobqueue::RecycleGroup(group);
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

bool WorkerJobQueue::ExecuteJobs(JobRecord* first, JobRecord* last, uint32_t jobCount, uint32_t completionVersion,
                                 uint32_t queueReference)
{
    // These jobs' units keep the group alive until the count below drops them.
    JobGroup* group = first->group;
    if (group->kickType.load(std::memory_order_relaxed) != kJobKickMainThread)
        m_PendingJobCount.fetch_sub(static_cast<int32_t>(jobCount));
    if (IsRealDependency(group->dependency))
        WaitForGroup(group->dependency, group->dependencyVersion, false);

    for (JobRecord* job = first;; job = NextJob(job))
    {
        if ((job->index & 0x80000000u) != 0)
            job->forEachFunction(job->userData, job->index & 0x7fffffffu);
        else
            job->function(job->userData);
        if (job == last)
            break;
    }

    const JobCompletionFunction completion = group->completion;
    void* const completionData = group->completionData;
    const uint32_t adjustment = jobCount | queueReference;
    uint32_t remaining = group->count.fetch_sub(adjustment) - adjustment;
    if (completion != nullptr && (remaining & JobGroup::kUnitMask) == 1)
    {
        completion(completionData);
        remaining = group->count.fetch_sub(1) - 1;
    }
    if ((remaining & JobGroup::kUnitMask) != 0)
    {
        workerjobqueue::RecycleJobs(first, last);
        return false;
    }

    JobRecord* runFirst = nullptr;
    JobRecord* runLast = nullptr;
    uint32_t runCount = 0;
    for (AtomicNode* node = group->jobList.SwapWithTag(completionVersion); node != nullptr;)
    {
        JobRecord* waiting = static_cast<JobRecord*>(node);
        node = node->Next();
        if ((waiting->index & 0x80000000u) == 0 && waiting->function == &workerjobqueue::SignalWaiter)
        {
            void* semaphore = waiting->userData;
            workerjobqueue::RecycleJob(waiting);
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
        workerjobqueue::RecycleGroup(group);
    workerjobqueue::RecycleJobs(first, last);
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

        if (ExecuteReadyJob())
        {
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
        JobRecord* signal = workerjobqueue::AllocateJob();
        signal->function = &workerjobqueue::SignalWaiter;
        signal->userData = &waiter;
        signal->index = 0;
        signal->group = group;
        if (group->jobList.PushChainIfTag(signal, signal, fullTag))
            waiter.WaitForSignal();
        else
            workerjobqueue::RecycleJob(signal);
    }
}
