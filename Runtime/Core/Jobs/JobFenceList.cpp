#include "Runtime/Core/Jobs/JobFenceList.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Threads/EngineMutex.h"

// The header and then room for capacity handles, in one block.
struct alignas(16) JobFenceList
{
    int capacity;
    int count;
    // The next list given back, while this one waits in the free lists.
    JobFenceList* next;

    JobGroupHandle* Handles() { return reinterpret_cast<JobGroupHandle*>(this + 1); }
};

namespace jobfencelist
{
// Every frame's culls make their lists again: the lists whose groups are done wait here for the next
// ones, so a steady frame allocates none. The lock guards the chain; the waiting job gives back on a
// worker.
struct FreeLists
{
    EngineMutex mutex;
    JobFenceList* first = nullptr;
};

FreeLists& Free()
{
    static FreeLists lists;
    return lists;
}

void GiveBack(JobFenceList* list)
{
    FreeLists& free = Free();
    ScopedMutexLock lock(free.mutex);
    list->next = free.first;
    free.first = list;
}

// The first given-back list with room for capacity handles, else a new one.
JobFenceList* AllocateList(int capacity)
{
    FreeLists& free = Free();
    {
        ScopedMutexLock lock(free.mutex);
        for (JobFenceList** link = &free.first; *link != nullptr; link = &(*link)->next)
        {
            JobFenceList* list = *link;
            if (list->capacity < capacity)
                continue;
            *link = list->next;
            list->count = 0;
            return list;
        }
    }
    void* memory = AllocateWithLabel(sizeof(JobFenceList) + sizeof(JobGroupHandle) * capacity, 16, kMemJobScheduler, 0,
                                     __FILE__, __LINE__);
    JobFenceList* list = static_cast<JobFenceList*>(memory);
    list->capacity = capacity;
    list->count = 0;
    return list;
}

void WaitAndGiveBack(JobFenceList* list)
{
    for (int i = 0; i < list->count; i++)
        WaitForJobGroup(list->Handles()[i]);
    GiveBack(list);
}

void WaitAndGiveBackJob(void* list)
{
    WaitAndGiveBack(static_cast<JobFenceList*>(list));
}

// The list never refuses a handle: a full one moves to a block twice its size.
JobFenceList* WithRoomForOneMore(JobFenceList* list)
{
    if (list != nullptr && list->count < list->capacity)
        return list;
    const int capacity = list != nullptr ? std::max(list->capacity * 2, 4) : 4;
    JobFenceList* grown = AllocateList(capacity);
    if (list != nullptr)
    {
        std::memcpy(static_cast<void*>(grown->Handles()), list->Handles(), sizeof(JobGroupHandle) * list->count);
        grown->count = list->count;
        GiveBack(list);
    }
    return grown;
}
} // namespace jobfencelist

void BeginFenceList(JobFenceHolder& holder, int capacity)
{
    WaitForJobGroup(holder.handle);
    if (holder.list != nullptr)
        jobfencelist::WaitAndGiveBack(holder.list);
    holder.list = capacity > 0 ? jobfencelist::AllocateList(capacity) : nullptr;
}

void AddParallelJobToFenceList(JobFenceHolder& holder, JobForEachFunction function, void* userData, int iterations,
                               const JobGroupHandle& dependency, JobCompletionFunction completion,
                               JobScheduleFlags flags)
{
    JobGroupHandle handle;
    ScheduleParallelJobAfter(handle, function, userData, iterations, dependency, completion, flags);
    holder.list = jobfencelist::WithRoomForOneMore(holder.list);
    holder.list->Handles()[holder.list->count++] = handle;
}

void EndFenceList(JobFenceHolder& holder, JobScheduleFlags flags)
{
    JobFenceList* list = holder.list;
    holder.list = nullptr;
    if (list == nullptr)
        return;
    const JobGroupHandle first = list->count > 0 ? list->Handles()[0] : JobGroupHandle();
    ScheduleJobAfter(holder.handle, &jobfencelist::WaitAndGiveBackJob, list, first, flags);
}
