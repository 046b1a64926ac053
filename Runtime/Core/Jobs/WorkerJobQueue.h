#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Jobs/JobGroup.h"
#include "Runtime/Core/Jobs/LightweightSemaphore.h"

class AtomicStack;
class AtomicQueue;
class EngineThread;
struct JobThreadSlot;

// A fixed set of worker threads running job groups. Any thread may create, kick and wait for groups;
// waiting threads run ready jobs instead of sleeping (only the main thread blocks, on its own
// semaphore, once it has watched for a while). Groups and job records come from process-wide free
// lists shared by every queue; they are created with the first queue and freed with the last.
// The workers and the main thread each keep a slot of their own in front of those: a stock of free
// records and a deque of the ready jobs they made, which the others steal from. Any other thread
// goes through the shared free lists and the shared ready stack.
// Construction and shutdown belong to the owning thread; nobody else uses the queue while it stops.
class WorkerJobQueue
{
public:
    enum QuitMode
    {
        kQuitNone = 0,
        kQuitNow = 1,
        kQuitWhenIdle = 2,
    };

    // Records the shared free lists are stocked with beyond what the threads' caches park: the groups
    // and jobs of the last frames that are still alive while workers run behind (a loaded machine, two
    // processors), so that a steady frame still takes every record from the lists. A deferred group that
    // a waiting thread started itself stays on the pending-group queue, finished, until a worker takes it
    // off: a worker that shares one processor with the main and render threads can leave some 300 of a
    // battle's groups there, so the stock covers several times that.
    static constexpr uint32_t kStockedInFlight = 1024;

    // A negative processor base leaves the workers unpinned; a stack size of 0 keeps the platform's.
    WorkerJobQueue(int workerCount, size_t tempAllocatorSize, int processorBase, int flags, const char* queueName,
                   const char* threadName, size_t threadStackSize = 0);
    ~WorkerJobQueue();
    WorkerJobQueue(const WorkerJobQueue&) = delete;
    WorkerJobQueue& operator=(const WorkerJobQueue&) = delete;

    // The first call decides; later calls do nothing. Once the workers have left, whatever is still
    // queued runs on the calling thread, so every handle completes and every record is recycled.
    void Shutdown(int mode);
    void SetWorkerPriorities(int priority);

    int GetWorkerCount() const { return m_WorkerCount; }
    const char* GetQueueName() const { return m_QueueName; }
    const char* GetThreadName() const { return m_ThreadName; }
    // Bit 1 of the construction flags.
    bool GetFlag() const { return m_Flag; }
    JobGroupHandle GetDefaultDependency() const { return JobGroupHandle{m_DefaultGroup, m_DefaultVersion}; }

    // A group of jobCount chained job records (functions still unset); the caller fills them through
    // FirstJob and then kicks the group. A dependency of null or the default group means none.
    JobGroup* CreateGroup(uint32_t jobCount, JobGroup* dependency, uint32_t dependencyVersion);
    // A group of iterations calls of one (user data, index) function, held in one range record whose
    // function and user data the caller sets; the threads that run it split it between them.
    JobGroup* CreateParallelGroup(uint32_t iterations, JobGroup* dependency, uint32_t dependencyVersion);
    static JobRecord* FirstJob(JobGroup* group) { return static_cast<JobRecord*>(group->jobList.ReadPointer()); }
    static JobRecord* NextJob(JobRecord* job) { return static_cast<JobRecord*>(job->Next()); }
    // A group without jobs is recycled at once and gives an empty handle.
    JobGroupHandle KickGroup(JobGroup* group, int kickType);

    // Hands a batch of already linked group nodes, each holding a queue reference, to the workers.
    void KickGroupChain(JobGroupNode* first, JobGroupNode* last, int jobCount);

    void Wait(const JobGroupHandle& handle);
    // The workers watching for work stop and sleep (see SendIdleWorkersToSleep).
    void SendWatchersToSleep() { m_SleepRequests.fetch_add(1, std::memory_order_relaxed); }
    bool ExecuteOneJob();
    bool ExecuteOneMainThreadGroup();

private:
    static void* WorkerMain(void* queue);
    void WorkerLoop();

    // The calling thread's slot, or null for a thread that has none.
    JobThreadSlot* CurrentSlot() const;
    bool IsRealDependency(const JobGroup* dependency) const;
    // The pending job count is kept in parts: the slot's for a thread that has one, the queue's own
    // for the others; the count is their sum.
    void AddPendingJobs(JobThreadSlot* slot, int32_t count);
    int32_t PendingJobCount() const;
    // Wakes as many sleeping workers as there are new jobs, never more than are asleep.
    void ReleaseWorkers(uint32_t jobCount);
    bool HasRunnableWork() const;
    // True once work shows up or a quit is asked for, false after the idle rounds ran out.
    bool SpinUntilWork() const;
    // How many ready records one thread takes at once while the group has this much left.
    uint32_t ReadyShare(const JobGroup* group) const;
    // Sets completed to the group when the jobs it ran completed their group.
    bool ExecuteReadyJob(JobGroup** completed = nullptr);
    JobRecord* StealReadyJob(JobThreadSlot* thief);
    // Runs one ready record. A range is first split down to its grain, the halves left ready; the
    // halves this thread then finds on its own deque run on under one settlement.
    bool ExecuteRecord(JobRecord* job, JobThreadSlot* slot, uint32_t completionVersion, uint32_t queueReference);
    bool StartPendingGroup();
    // queueReference is JobGroup::kQueueReference when the start also drops a queue's hold, else 0.
    bool StartGroup(JobGroup* group, AtomicTaggedPointer::Value jobs, uint32_t queueReference);
    // Runs chained jobs of one group, first to last, standing for unitCount units of its count, and
    // settles them on its count at once; true when that completed the group.
    bool ExecuteJobs(JobRecord* first, JobRecord* last, uint32_t unitCount, uint32_t completionVersion,
                     uint32_t queueReference);
    // Takes units off the pending count and waits for the group's dependency.
    void BeginJobs(JobGroup* group, uint32_t pendingUnits);
    static void RunJobs(JobRecord* first, JobRecord* last);
    // Takes the units (and queueReference) off the group's count; the thread that empties it runs
    // the completion, releases what waits for the group and recycles it. True when it completed.
    bool SettleJobs(JobGroup* group, JobThreadSlot* slot, uint32_t unitCount, uint32_t completionVersion,
                    uint32_t queueReference);
    void ChainJobs(JobRecord* first, JobRecord* last, JobGroup* dependency, uint32_t dependencyVersion);
    void DropQueueReference(JobGroup* group);
    void WaitForGroup(JobGroup* group, uint32_t version, bool mayBlock);

    AtomicStack* m_ReadyJobs = nullptr;
    AtomicQueue* m_PendingGroups = nullptr;
    AtomicQueue* m_MainThreadGroups = nullptr;
    JobGroup* m_DefaultGroup = nullptr;
    uint32_t m_DefaultVersion = 0;
    int m_WorkerCount = 0;
    EngineThread* m_Workers = nullptr;
    // One per worker, then the main thread's.
    JobThreadSlot* m_Slots = nullptr;
    // Tells a thread's record of its slot in this queue from one in a queue that stood at the same
    // address before.
    uint64_t m_Serial = 0;
    std::atomic<int> m_NextWorkerSlot{0};
    LightweightSemaphore m_WakeSemaphore;
    // Threads without a slot write their part of the pending count here, while idle workers keep
    // reading the quit mode and the container pointers: on one cache line, each write would cost
    // every watching worker a miss, and the writer the line's return.
    alignas(64) std::atomic<int32_t> m_PendingJobCount{0};
    std::atomic<int32_t> m_ActiveWorkerCount{0};
    // The always-watching workers inside their watch for work that no kick has counted on yet: each
    // takes a new job without a wake-up. A kick claims those it counts on.
    alignas(64) std::atomic<int32_t> m_WatchingWorkerCount{0};
    alignas(64) std::atomic<int> m_QuitMode{kQuitNone};
    // Counts the requests to stop watching; a watcher that sees it change sleeps. Written about once a frame,
    // so it shares the quit mode's line.
    std::atomic<uint32_t> m_SleepRequests{0};
    const char* m_QueueName;
    const char* m_ThreadName;
    bool m_Flag;
};
