#pragma once
#include "Runtime/Core/Jobs/JobGroupHandle.h"
#include "Runtime/Core/Jobs/JobSystem.h"

struct JobFenceList;

// One fence standing for many parallel groups. Between BeginFenceList and EndFenceList the holder
// collects the groups' handles; after EndFenceList its handle completes once all of them have, and
// WaitForJobGroup(holder.handle) waits for all of them. Belongs to one thread.
struct JobFenceHolder
{
    JobGroupHandle handle;
    JobFenceList* list = nullptr;
};

// Waits for what the holder still refers to, then starts a list with room for capacity handles (it
// grows when more are added).
void BeginFenceList(JobFenceHolder& holder, int capacity);
// Schedules like ScheduleParallelJobAfter and adds the group to the list.
void AddParallelJobToFenceList(JobFenceHolder& holder, JobForEachFunction function, void* userData, int iterations,
                               const JobGroupHandle& dependency, JobCompletionFunction completion = nullptr,
                               JobScheduleFlags flags = kJobFlagDeferred);
// Closes the list: the holder's handle becomes one job, after the first group, that waits for every
// group of the list and then gives the list back for a later one.
void EndFenceList(JobFenceHolder& holder, JobScheduleFlags flags = kJobFlagDeferred);
