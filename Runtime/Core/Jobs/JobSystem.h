#pragma once
#include "Runtime/Core/Jobs/JobGroupHandle.h"

class WorkerJobQueue;

// The process's job queue and the scheduling calls that go through it. Any thread may schedule and
// wait. Every call taking an output handle first waits for the group that handle still refers to.
//
// Before the job system starts (or after it stops) scheduled jobs run at once on the calling thread
// and their handles stay empty, so no work is lost and no handle dangles.

void StartJobSystem();
void StopJobSystem();
// A worker count of -1 means processor count - 1; the count is clamped to 1..128. While a process
// queue exists it is returned as it is.
WorkerJobQueue* CreateWorkerJobQueue(const char* queueName, const char* threadName, int workerCount);
WorkerJobQueue* GetWorkerJobQueue();
bool IsJobSystemRunning();
int GetJobWorkerCount();
// For a thread about to wait outside the job system (for the GPU, say) that kicks nothing until it returns:
// the workers watching for work sleep now, leaving their processors to the threads that wait is for. The
// next kick wakes them, as after any idle time.
void SendIdleWorkersToSleep();

struct JobBatchItem
{
    JobFunction function;
    void* userData;
};

// kJobFlagNoDependency selects no dependency instead of the queue's default one (both let the jobs start
// at once); the other bits are the kick type.
enum JobScheduleFlags : int
{
    kJobFlagDeferred = 0,
    kJobFlagImmediate = 1,
    kJobFlagNoDependency = 2,
};

void ScheduleJob(JobGroupHandle& handle, JobFunction function, void* userData,
                 JobScheduleFlags flags = kJobFlagDeferred);
void ScheduleJobAfter(JobGroupHandle& handle, JobFunction function, void* userData, const JobGroupHandle& dependency,
                      JobScheduleFlags flags = kJobFlagDeferred);
// A count of 0 schedules nothing and leaves the handle as it was.
void ScheduleJobBatch(JobGroupHandle& handle, const JobBatchItem* items, int count,
                      JobScheduleFlags flags = kJobFlagDeferred);
void ScheduleJobBatchAfter(JobGroupHandle& handle, const JobBatchItem* items, int count,
                           const JobGroupHandle& dependency, JobScheduleFlags flags = kJobFlagDeferred);
// Job i calls function(userData, i); the completion function, if any, runs once after the last one.
// Zero iterations schedule nothing, completion included, and leave the handle empty.
void ScheduleParallelJob(JobGroupHandle& handle, JobForEachFunction function, void* userData, int iterations,
                         JobCompletionFunction completion = nullptr, JobScheduleFlags flags = kJobFlagDeferred);
void ScheduleParallelJobAfter(JobGroupHandle& handle, JobForEachFunction function, void* userData, int iterations,
                              const JobGroupHandle& dependency, JobCompletionFunction completion = nullptr,
                              JobScheduleFlags flags = kJobFlagDeferred);
// A job only the main thread runs, through ExecuteOneMainThreadJob, after the dependency completes.
JobGroupHandle ScheduleMainThreadJob(JobFunction function, void* userData, const JobGroupHandle& dependency);

void WaitForJobGroup(JobGroupHandle& handle);
void WaitForJobGroupKeepHandle(const JobGroupHandle& handle);
bool IsJobGroupDone(const JobGroupHandle& handle);

// Runs one ready job or starts one pending group here; true when it did something.
bool ExecuteOneJobIfAvailable();
// Runs one main-thread group; true when one ran.
bool ExecuteOneMainThreadJob();
