#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "Runtime/Core/Threads/EngineThread.h"

// A thread of its own that runs one task at a time for an archive reader, so that the blocks of a run
// are decoded by two threads at once. The thread starts with the first task and stays until Stop or
// until the object goes. Waking a sleeping thread costs more than a block takes to decode, so after a
// task the thread watches for the next one a little while before it sleeps, and Finish watches for
// the task's end before it sleeps; a reader that reads run after run never waits for a wake-up. One owner at a time:
// Begin and Finish come in pairs from whoever holds the reader's staging buffer, and Finish always comes before
// anything the task uses is reused or freed.
class ArchiveWorkerThread
{
public:
    using Task = void (*)(void* context);

    ArchiveWorkerThread() = default;
    // As Stop.
    ~ArchiveWorkerThread();
    ArchiveWorkerThread(const ArchiveWorkerThread&) = delete;
    ArchiveWorkerThread& operator=(const ArchiveWorkerThread&) = delete;

    // Hands the task to the thread; false when the calling thread may run on one processor only or the
    // thread cannot be started, and the caller runs the task itself.
    bool Begin(Task task, void* context);
    // Waits until the task begun last has returned, or takes it back where the thread has not started
    // it yet (it was busy elsewhere): true when the task ran, false when the caller still has to run it.
    bool Finish();
    // Ends the thread, after a task it has started (one it has not is dropped); the next Begin starts
    // it again.
    void Stop();

private:
    static void* ThreadMain(void* self);
    void Run();

    EngineThread m_Thread;
    bool m_Started = false;
    // Everything below is written under the mutex; the flags are also read without it while watching.
    std::mutex m_Mutex;
    std::condition_variable m_Requested;
    std::condition_variable m_Done;
    std::atomic<bool> m_Pending = false;
    std::atomic<bool> m_Finished = false;
    std::atomic<bool> m_Quit = false;
    Task m_Task = nullptr;
    void* m_Context = nullptr;
};
