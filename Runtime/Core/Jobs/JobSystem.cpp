#include "Runtime/Core/Jobs/JobSystem.h"

#include <algorithm>
#include <atomic>
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Jobs/WorkerJobQueue.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Services/SystemInfoService.h"
#include "Runtime/Core/Threads/MainThread.h"

namespace jobsystem
{
constexpr int kMaxWorkers = 128;
constexpr size_t kWorkerTempAllocatorSize = 0x40000;

std::atomic<WorkerJobQueue*> s_Queue{nullptr};

struct Dependency
{
    JobGroup* group;
    uint32_t version;
};

Dependency ResolveDependency(const WorkerJobQueue& queue, const JobGroupHandle& dependency, JobScheduleFlags flags)
{
    if (!dependency.IsEmpty())
        return Dependency{dependency.group, dependency.version};
    if ((flags & kJobFlagNoDependency) != 0)
        return Dependency{nullptr, 0};
    const JobGroupHandle fallback = queue.GetDefaultDependency();
    return Dependency{fallback.group, fallback.version};
}

int KickType(JobScheduleFlags flags)
{
    return flags & ~kJobFlagNoDependency;
}

void ScheduleBatch(JobGroupHandle& handle, const JobBatchItem* items, int count, const JobGroupHandle& dependency,
                   JobScheduleFlags flags)
{
    if (count <= 0)
        return;
    WaitForJobGroup(handle);
    WorkerJobQueue* queue = s_Queue.load();
    if (queue == nullptr)
    {
        for (int i = 0; i < count; i++)
            items[i].function(items[i].userData);
        return;
    }
    const Dependency resolved = ResolveDependency(*queue, dependency, flags);
    JobGroup* group = queue->CreateGroup(static_cast<uint32_t>(count), resolved.group, resolved.version);
    JobRecord* job = WorkerJobQueue::FirstJob(group);
    for (int i = 0; i < count; i++, job = WorkerJobQueue::NextJob(job))
    {
        job->function = items[i].function;
        job->userData = items[i].userData;
    }
    handle = queue->KickGroup(group, KickType(flags));
}
} // namespace jobsystem

void StartJobSystem()
{
    CreateWorkerJobQueue("Tessaly Job System", "Worker Thread", -1);
}

WorkerJobQueue* CreateWorkerJobQueue(const char* queueName, const char* threadName, int workerCount)
{
    if (WorkerJobQueue* existing = jobsystem::s_Queue.load())
        return existing;
    if (workerCount == -1)
        workerCount = SystemProcessorCount() - 1;
    workerCount = std::max(std::clamp(workerCount, 0, jobsystem::kMaxWorkers), 1);
    void* memory =
        AllocateWithLabel(sizeof(WorkerJobQueue), alignof(WorkerJobQueue), kMemJobScheduler, 0, __FILE__, __LINE__);
    WorkerJobQueue* queue =
        new (memory) WorkerJobQueue(workerCount, jobsystem::kWorkerTempAllocatorSize, -1, 3, queueName, threadName);
    jobsystem::s_Queue.store(queue);
    return queue;
}

void StopJobSystem()
{
    WorkerJobQueue* queue = jobsystem::s_Queue.load();
    if (queue == nullptr)
        return;
    queue->Shutdown(WorkerJobQueue::kQuitNow);
    jobsystem::s_Queue.store(nullptr);
    queue->~WorkerJobQueue();
    FreeWithLabel(queue, kMemJobScheduler);
}

WorkerJobQueue* GetWorkerJobQueue()
{
    return jobsystem::s_Queue.load();
}

bool IsJobSystemRunning()
{
    return jobsystem::s_Queue.load() != nullptr;
}

void SendIdleWorkersToSleep()
{
    if (WorkerJobQueue* queue = jobsystem::s_Queue.load())
        queue->SendWatchersToSleep();
}

int GetJobWorkerCount()
{
    const WorkerJobQueue* queue = jobsystem::s_Queue.load();
    return queue != nullptr ? queue->GetWorkerCount() : 0;
}

void ScheduleJob(JobGroupHandle& handle, JobFunction function, void* userData, JobScheduleFlags flags)
{
    ScheduleJobAfter(handle, function, userData, JobGroupHandle(), flags);
}

void ScheduleJobAfter(JobGroupHandle& handle, JobFunction function, void* userData, const JobGroupHandle& dependency,
                      JobScheduleFlags flags)
{
    const JobBatchItem item{function, userData};
    jobsystem::ScheduleBatch(handle, &item, 1, dependency, flags);
}

void ScheduleJobBatch(JobGroupHandle& handle, const JobBatchItem* items, int count, JobScheduleFlags flags)
{
    jobsystem::ScheduleBatch(handle, items, count, JobGroupHandle(), flags);
}

void ScheduleJobBatchAfter(JobGroupHandle& handle, const JobBatchItem* items, int count,
                           const JobGroupHandle& dependency, JobScheduleFlags flags)
{
    jobsystem::ScheduleBatch(handle, items, count, dependency, flags);
}

void ScheduleParallelJob(JobGroupHandle& handle, JobForEachFunction function, void* userData, int iterations,
                         JobCompletionFunction completion, JobScheduleFlags flags)
{
    ScheduleParallelJobAfter(handle, function, userData, iterations, JobGroupHandle(), completion, flags);
}

void ScheduleParallelJobAfter(JobGroupHandle& handle, JobForEachFunction function, void* userData, int iterations,
                              const JobGroupHandle& dependency, JobCompletionFunction completion,
                              JobScheduleFlags flags)
{
    WaitForJobGroup(handle);
    if (iterations <= 0)
        return;
    WorkerJobQueue* queue = jobsystem::s_Queue.load();
    if (queue == nullptr)
    {
        for (int i = 0; i < iterations; i++)
            function(userData, static_cast<unsigned>(i));
        if (completion != nullptr)
            completion(userData);
        return;
    }
    const jobsystem::Dependency resolved = jobsystem::ResolveDependency(*queue, dependency, flags);
    JobGroup* group = queue->CreateParallelGroup(static_cast<uint32_t>(iterations), resolved.group, resolved.version);
    JobRecord* job = WorkerJobQueue::FirstJob(group);
    job->forEachFunction = function;
    job->userData = userData;
    if (completion != nullptr)
    {
        group->completion = completion;
        group->completionData = userData;
        group->count.fetch_add(1);
    }
    handle = queue->KickGroup(group, jobsystem::KickType(flags));
}

JobGroupHandle ScheduleMainThreadJob(JobFunction function, void* userData, const JobGroupHandle& dependency)
{
    WorkerJobQueue* queue = jobsystem::s_Queue.load();
    if (queue == nullptr)
    {
        // Without a queue there is nowhere to defer to; only the main thread may run the job itself.
        if (CurrentThreadIsMainThread())
            function(userData);
        else
            ErrorString("ScheduleMainThreadJob: the job system is not running; the job was not run");
        return JobGroupHandle();
    }
    JobGroup* group = queue->CreateGroup(1, dependency.group, dependency.version);
    JobRecord* job = WorkerJobQueue::FirstJob(group);
    job->function = function;
    job->userData = userData;
    return queue->KickGroup(group, kJobKickMainThread);
}

void WaitForJobGroup(JobGroupHandle& handle)
{
    WaitForJobGroupKeepHandle(handle);
    handle.Clear();
}

void WaitForJobGroupKeepHandle(const JobGroupHandle& handle)
{
    if (handle.IsEmpty())
        return;
    // Without a queue no group can still be running, and the groups of a stopped queue are gone.
    if (WorkerJobQueue* queue = jobsystem::s_Queue.load())
        queue->Wait(handle);
}

bool IsJobGroupDone(const JobGroupHandle& handle)
{
    return jobsystem::s_Queue.load() == nullptr || IsJobGroupHandleComplete(handle);
}

bool ExecuteOneJobIfAvailable()
{
    WorkerJobQueue* queue = jobsystem::s_Queue.load();
    return queue != nullptr && queue->ExecuteOneJob();
}

bool ExecuteOneMainThreadJob()
{
    WorkerJobQueue* queue = jobsystem::s_Queue.load();
    return queue != nullptr && queue->ExecuteOneMainThreadGroup();
}
