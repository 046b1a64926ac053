#pragma once
#include <cstdint>

#include "Runtime/Core/Jobs/JobGroupHandle.h"
#include "Runtime/Core/Jobs/JobSystem.h"

// Collects one-job groups and hands them to the process's queue in one enqueue. Belongs to one
// thread. Groups are held by the batch (and may already be started by a thread that waits for them)
// until Kick; the destructor kicks.
class JobBatchDispatcher
{
public:
    static constexpr int kKickAtWorkerCount = -2;
    static constexpr int kNeverKick = -1;

    explicit JobBatchDispatcher(JobScheduleFlags flags = kJobFlagDeferred, int kickThreshold = kKickAtWorkerCount)
    {
        Init(flags, kickThreshold);
    }
    ~JobBatchDispatcher() { Kick(); }
    JobBatchDispatcher(const JobBatchDispatcher&) = delete;
    JobBatchDispatcher& operator=(const JobBatchDispatcher&) = delete;

    // kJobFlagNoDependency: no default dependency. Threshold -2: the worker count (at least 1); -1: never.
    void Init(JobScheduleFlags flags, int kickThreshold);
    // Without a running job system the job runs here at once and the handle stays empty.
    void ScheduleJob(JobGroupHandle& handle, JobFunction function, void* userData, const JobGroupHandle& dependency);
    void Kick();

private:
    JobGroup* m_FirstGroup = nullptr;
    JobGroup* m_LastGroup = nullptr;
    JobGroup* m_DefaultDependency = nullptr;
    uint32_t m_DefaultDependencyVersion = 0;
    int m_KickThreshold = kNeverKick;
    int m_PendingCount = 0;
};
