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

JobRecord* AllocateJob()
{
    if (AtomicNode* recycled = s_FreeJobs.load(std::memory_order_relaxed)->Pop())
        return static_cast<JobRecord*>(recycled);
    void* memory = AllocateWithLabel(sizeof(JobRecord), alignof(JobRecord), kMemThread, 0, __FILE__, __LINE__);
    return new (memory) JobRecord();
}

void RecycleJob(JobRecord* job)
{
    s_FreeJobs.load(std::memory_order_relaxed)->Push(job);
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
    while (ExecuteOneMainThreadGroup() || ExecuteReadyJob(nullptr) || StartPendingGroup())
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
        node = new (nodeMemory) JobGroupNode();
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

    JobRecord* first = nullptr;
    JobRecord* last = nullptr;
    for (uint32_t i = 0; i < jobCount; i++)
    {
        JobRecord* job = workerjobqueue::AllocateJob();
        job->group = group;
        job->index = 0;
        if (last != nullptr)
            last->SetNext(job);
        else
            first = job;
        last = job;
    }
    if (last != nullptr)
        last->SetNext(nullptr);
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
    m_WakeSemaphore.Release(static_cast<int>(std::min<uint32_t>(static_cast<uint32_t>(m_WorkerCount), jobCount)));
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
        if (ExecuteReadyJob(nullptr) || StartPendingGroup())
            continue;
        if (m_QuitMode.load() == kQuitWhenIdle)
            break;
        if (m_PendingJobCount.load() < m_ActiveWorkerCount.load())
        {
            m_ActiveWorkerCount.fetch_sub(1);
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
    return ExecuteReadyJob(nullptr) || StartPendingGroup();
}

bool WorkerJobQueue::ExecuteReadyJob(JobGroup** completedGroup)
{
    JobRecord* job = static_cast<JobRecord*>(m_ReadyJobs->Pop());
    if (job == nullptr)
        return false;
    JobGroup* group = job->group;
    // A ready job's group has started and cannot complete before this job: its tag is t + 1.
    const uint32_t version = static_cast<uint32_t>(group->jobList.ReadTag() + 1);
    const bool completed = ExecuteJob(job, version, 1);
    if (completedGroup != nullptr)
        *completedGroup = completed ? group : nullptr;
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
        StartGroup(group, jobs, JobGroup::kQueueReference | 1);
    else
        DropQueueReference(group);
    return true;
}

bool WorkerJobQueue::StartGroup(JobGroup* group, AtomicTaggedPointer::Value jobs, uint32_t adjustment)
{
    JobRecord* first = static_cast<JobRecord*>(group->jobList.TakeIfUnchanged(jobs.pointer, jobs.tag));
    if (first != nullptr)
    {
        JobRecord* last = group->lastJob;
        if (!IsRealDependency(group->dependency))
        {
            if (first != last)
                m_ReadyJobs->PushRange(first->Next(), last);
            return ExecuteJob(first, static_cast<uint32_t>(jobs.tag + 2), adjustment);
        }
        ChainJobs(first, last, group->dependency, group->dependencyVersion);
    }
    if ((adjustment & JobGroup::kQueueReference) != 0)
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

bool WorkerJobQueue::ExecuteJob(JobRecord* job, uint32_t completionVersion, uint32_t adjustment)
{
    // This job's unit keeps the group alive until the count below drops it.
    JobGroup* group = job->group;
    if (group->kickType.load(std::memory_order_relaxed) != kJobKickMainThread)
        m_PendingJobCount.fetch_sub(1);
    if (IsRealDependency(group->dependency))
        WaitForGroup(group->dependency, group->dependencyVersion, false);

    if ((job->index & 0x80000000u) != 0)
        job->forEachFunction(job->userData, job->index & 0x7fffffffu);
    else
        job->function(job->userData);

    const JobCompletionFunction completion = group->completion;
    void* const completionData = group->completionData;
    uint32_t remaining = group->count.fetch_sub(adjustment) - adjustment;
    if (completion != nullptr && (remaining & JobGroup::kUnitMask) == 1)
    {
        completion(completionData);
        remaining = group->count.fetch_sub(1) - 1;
    }
    if ((remaining & JobGroup::kUnitMask) != 0)
    {
        workerjobqueue::RecycleJob(job);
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
    workerjobqueue::RecycleJob(job);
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
    ExecuteJob(job, static_cast<uint32_t>(tag + 2), JobGroup::kQueueReference | 1);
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
    for (;;)
    {
        const AtomicTaggedPointer::Value state = group->jobList.Read();
        const uint32_t tag = static_cast<uint32_t>(state.tag);
        if (tag != version - 2 && tag != version - 1)
            return;

        if (group->kickType.load() == kJobKickMainThread)
        {
            const bool ran = onMainThread ? ExecuteOneMainThreadGroup() : ExecuteReadyJob(nullptr);
            if (!ran)
                SpinPause();
            continue;
        }
        if (tag == version - 2)
        {
            if (StartGroup(group, state, 1))
                return;
            continue;
        }

        JobGroup* completed = nullptr;
        if (ExecuteReadyJob(&completed))
        {
            if (completed == group)
                return;
            continue;
        }
        if (!mayBlock || !onMainThread)
        {
            SpinPause();
            continue;
        }
        // The signal goes on the list only while the group still runs, so its completion cannot be
        // missed between the push and the wait.
        Semaphore& waiter = workerjobqueue::CurrentThreadWaiter();
        JobRecord* signal = workerjobqueue::AllocateJob();
        signal->function = &workerjobqueue::SignalWaiter;
        signal->userData = &waiter;
        signal->index = 0;
        signal->group = group;
        if (group->jobList.PushChainIfTag(signal, signal, state.tag))
            waiter.WaitForSignal();
        else
            workerjobqueue::RecycleJob(signal);
    }
}
