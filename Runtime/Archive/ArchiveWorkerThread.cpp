#include "Runtime/Archive/ArchiveWorkerThread.h"

#include <sched.h>

ArchiveWorkerThread::~ArchiveWorkerThread()
{
    Stop();
}

void ArchiveWorkerThread::Stop()
{
    if (!m_Started)
        return;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Quit = true;
    }
    m_Requested.notify_one();
    m_Thread.Join();
    m_Started = false;
    m_Quit = false;
    m_Pending = false;
}

bool ArchiveWorkerThread::Begin(Task task, void* context)
{
    // On a single processor the task would only take turns with its caller, and pay for the switches.
    cpu_set_t processors;
    CPU_ZERO(&processors);
    if (sched_getaffinity(0, sizeof(processors), &processors) != 0 || CPU_COUNT(&processors) < 2)
        return false;
    if (!m_Started)
    {
        m_Thread.SetName("Archive Worker");
        m_Started = m_Thread.Start(&ThreadMain, this);
        if (!m_Started)
            return false;
    }
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Task = task;
        m_Context = context;
        m_Finished = false;
        m_Pending = true;
    }
    m_Requested.notify_one();
    return true;
}

bool ArchiveWorkerThread::Finish()
{
    // A task the thread has not taken yet is taken back at once; one it is on is waited for.
    std::unique_lock<std::mutex> lock(m_Mutex);
    if (m_Pending)
    {
        m_Pending = false;
        m_Finished = true;
        return false;
    }
    m_Done.wait(lock, [this] { return m_Finished; });
    return true;
}

bool ArchiveWorkerThread::Busy()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Started && !m_Pending && !m_Finished;
}

void* ArchiveWorkerThread::ThreadMain(void* self)
{
    static_cast<ArchiveWorkerThread*>(self)->Run();
    return nullptr;
}

void ArchiveWorkerThread::Run()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;)
    {
        m_Requested.wait(lock, [this] { return m_Quit || m_Pending; });
        if (m_Quit)
            return;
        m_Pending = false;
        const Task task = m_Task;
        void* const context = m_Context;
        lock.unlock();
        task(context);
        lock.lock();
        m_Finished = true;
        // Woken after the unlock, the owner does not wake only to wait for the mutex.
        lock.unlock();
        m_Done.notify_one();
        lock.lock();
    }
}
