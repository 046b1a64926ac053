#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "Runtime/Core/Threads/EngineMutex.h"
#include "Runtime/Core/Threads/EngineThread.h"
#include "Runtime/Core/Threads/Semaphore.h"

class PreloadManagerOperation;
namespace pravix
{
struct AppDomain;
}

enum PreloadIntegrateFlags : int
{
    kIntegrateNormally = 0,
    // Complete even when scene activation is held back, and do not start the loading thread.
    kIntegrateForce = 1,
    // Complete even when scene activation is held back.
    kIntegrateWaitingForAll = 2,
};

// Runs the background operations one at a time on the loading thread "TessalyPreload" and integrates
// them on the main thread, first taken first, within a per-frame budget. The mutex guards only the
// queue and the integrating list; each entry of either holds one reference to its operation.
class PreloadManager
{
public:
    static constexpr int kUnlimitedBudget = 0x7fffffff;

    PreloadManager();
    // The owner stops the manager first.
    ~PreloadManager();
    PreloadManager(const PreloadManager&) = delete;
    PreloadManager& operator=(const PreloadManager&) = delete;

    // Any thread. The loading thread is started by the next integration on the main thread.
    void AddToQueue(PreloadManagerOperation& operation);
    // Main thread, once per frame.
    void UpdateMainThread();
    // Main thread: integrates at most the first taken operation; true when it completed.
    bool IntegrateNext(int flags, int budgetMilliseconds);
    // Main thread: returns once nothing is queued or waiting for integration.
    void WaitForAllOperations();
    // Main thread, at player clean-up: completes what the thread took, drops what it never took.
    void Stop();

    // The thread's priority, which also picks the per-frame budget.
    int GetThreadPriority() const { return m_Thread.GetPriority(); }
    void SetThreadPriority(int priority) { m_Thread.ChangePriority(priority); }
    static int BudgetForPriority(int priority);
    bool IsThreadRunning() const { return m_Thread.IsRunning(); }
    bool HasPendingOperations();

private:
    void StartThreadIfNeeded(bool force);
    static void* ThreadMain(void* self);
    void PerformNext();
    bool AnyUrgent();

    // Main thread: until the loading thread has performed an operation since the count was read, or the
    // seconds have passed.
    void WaitForPerformed(uint64_t performed, double seconds);

    EngineThread m_Thread;
    Semaphore m_WorkAvailable;
    Semaphore m_IntegrationDone;
    // The operations the loading thread has performed, so that a wait for all of them goes on as soon as one
    // is ready to integrate rather than at the end of a fixed sleep.
    std::mutex m_PerformedMutex;
    std::condition_variable m_PerformedChanged;
    uint64_t m_Performed = 0;
    EngineMutex m_Mutex;
    std::vector<PreloadManagerOperation*> m_Queue;
    std::vector<PreloadManagerOperation*> m_Integrating;
    // Operations in either list, changed under the lock: a frame with nothing queued or integrating
    // takes no lock. One queued from another thread just after the test is seen on the next frame, as
    // it would be behind the lock.
    std::atomic<size_t> m_OperationCount{0};
    // The managed domain the loading thread attaches to, captured when the thread starts.
    pravix::AppDomain* m_Domain = nullptr;
};

// Created on first use.
PreloadManager& PreloadManagerInstance();
void StopPreloadManager();
// Stops and destroys the manager; the next PreloadManagerInstance creates a new one.
void DestroyPreloadManager();

// The pause between the checks of a wait for a loading operation to finish.
void SleepTenMilliseconds();
