#pragma once
#include <atomic>
#include <vector>

#include "Runtime/Core/Threads/EngineMutex.h"

class WorkerJobQueue;

// A pool of worker threads apart from the job system's, for long-running background work, and the
// callbacks that such work posts for the main thread. Any thread may post; the main thread runs the
// posted callbacks once per frame. Start and Stop belong to engine start-up and shut-down.
class BackgroundWorkers
{
public:
    using MainThreadCallback = void (*)(void* userData);

    BackgroundWorkers() = default;
    ~BackgroundWorkers();
    BackgroundWorkers(const BackgroundWorkers&) = delete;
    BackgroundWorkers& operator=(const BackgroundWorkers&) = delete;

    // One "BackgroundWorker" thread per processor (not one less, as the job system), at the lowest
    // priority. False when already started.
    bool Start();
    void Stop();
    bool IsStarted() const { return m_Queue != nullptr; }
    WorkerJobQueue* GetQueue() const { return m_Queue; }

    // Dropped while the pool is not started.
    void PostMainThreadCallback(MainThreadCallback function, void* userData);
    // Runs the callbacks posted before this call, in posting order; those posted meanwhile (by the
    // callbacks too) wait for the next run. The lock is never held while a callback runs.
    void RunMainThreadCallbacks();

private:
    struct PostedCallback
    {
        MainThreadCallback function;
        void* userData;
    };

    WorkerJobQueue* m_Queue = nullptr;
    std::vector<PostedCallback> m_Callbacks;
    EngineMutex m_Mutex;
    // Set with the callbacks under the lock: a frame with none posted takes no lock.
    std::atomic<bool> m_CallbacksPosted{false};
};

// Created on first use; destroyed by the asset bundles module at the runtime's shut-down.
BackgroundWorkers& GetBackgroundWorkers();
void DestroyBackgroundWorkers();
