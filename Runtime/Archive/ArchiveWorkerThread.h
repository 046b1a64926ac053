#pragma once
#include <condition_variable>
#include <mutex>

#include "Runtime/Core/Threads/EngineThread.h"

// A thread of its own that runs one task at a time for an archive reader, so that the blocks of a run
// are decoded by two threads at once. The thread starts with the first task and stays until Stop or
// until the object goes. Both sides block while they wait, never spin: on a busy machine a processor
// burnt watching is one the other side or another process could have used. The reader shares a run out
// block by block, so a thread that wakes late only does fewer of its blocks. One owner at a time: Begin
// and Finish come in pairs from whoever holds the reader's staging buffer, and Finish always comes
// before anything the task uses is reused or freed.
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
    // True while the thread is inside the task begun last, so that Finish would wait for it.
    bool Busy();
    // Ends the thread, after a task it has started (one it has not is dropped); the next Begin starts
    // it again.
    void Stop();

private:
    static void* ThreadMain(void* self);
    void Run();

    EngineThread m_Thread;
    bool m_Started = false;
    // Everything below is read and written under the mutex.
    std::mutex m_Mutex;
    std::condition_variable m_Requested;
    std::condition_variable m_Done;
    bool m_Pending = false;
    bool m_Finished = false;
    bool m_Quit = false;
    Task m_Task = nullptr;
    void* m_Context = nullptr;
};
