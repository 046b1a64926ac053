#include "Runtime/Scenes/AsyncReadManager.h"

#include <atomic>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"

namespace asyncreaddetail
{
AsyncReadManager* s_Instance = nullptr;
} // namespace asyncreaddetail

AsyncReadManager::AsyncReadManager() : m_Queue(kMemDynamicArray)
{
    m_Queue.reserve(16);
    m_WorkAvailable.Create();
    m_Thread.SetName("AsyncReadManager");
    m_Thread.Start(&AsyncReadManager::ThreadEntry, this);
}

AsyncReadManager::~AsyncReadManager()
{
    m_Thread.RequestQuit();
    std::atomic_thread_fence(std::memory_order_seq_cst);
    m_WorkAvailable.Signal();
    m_Thread.Join(1);
    // The thread is gone: whatever it did not take fails instead of leaving its waiter blocked.
    dynamic_array<AsyncReadCommand*> stranded(kMemFile);
    {
        ScopedMutexLock lock(m_Mutex);
        stranded = m_Queue;
        m_Queue.clear();
    }
    for (AsyncReadCommand* command : stranded)
        Complete(*command, kAsyncReadFailed);
    for (OpenFile& slot : m_Files)
        CloseSlot(slot);
    m_WorkAvailable.Destroy();
}

void AsyncReadManager::Request(AsyncReadCommand& command)
{
    {
        ScopedMutexLock lock(m_Mutex);
        command.state = kAsyncReadQueued;
        m_Queue.push_back(&command);
    }
    m_WorkAvailable.Signal();
}

void AsyncReadManager::WaitDone(AsyncReadCommand& command)
{
    m_Mutex.Lock();
    if (command.state != kAsyncReadQueued)
    {
        m_Mutex.Unlock();
        return;
    }
    command.waiting = true;
    m_Mutex.Unlock();
    command.semaphore.WaitForSignal();
    ScopedMutexLock lock(m_Mutex);
    command.waiting = false;
}

AsyncReadState AsyncReadManager::GetState(const AsyncReadCommand& command)
{
    ScopedMutexLock lock(m_Mutex);
    return command.state;
}

void AsyncReadManager::CloseFile(const char* path)
{
    AsyncReadCommand command;
    command.filePath = path;
    command.kind = kAsyncCloseFile;
    Request(command);
    WaitDone(command);
}

void* AsyncReadManager::ThreadEntry(void* self)
{
    static_cast<AsyncReadManager*>(self)->ThreadLoop();
    return nullptr;
}

void AsyncReadManager::ThreadLoop()
{
    dynamic_array<AsyncReadCommand*> batch(kMemFile);
    batch.reserve(16);
    while (!m_Thread.IsQuitRequested())
    {
        m_WorkAvailable.WaitForSignal();
        {
            ScopedMutexLock lock(m_Mutex);
            batch = m_Queue;
            m_Queue.clear();
        }
        for (AsyncReadCommand* command : batch)
            Handle(*command);
        batch.clear();
    }
}

void AsyncReadManager::Handle(AsyncReadCommand& command)
{
    switch (command.kind)
    {
    case kAsyncCloseAllFiles:
        for (OpenFile& slot : m_Files)
            CloseSlot(slot);
        Complete(command, kAsyncReadDone);
        return;
    case kAsyncCloseFile:
        for (OpenFile& slot : m_Files)
        {
            if (slot.path == command.filePath)
            {
                CloseSlot(slot);
                break;
            }
        }
        Complete(command, kAsyncReadDone);
        return;
    case kAsyncReadBytes:
    {
        EngineFile* file = OpenFileFor(command.filePath);
        if (file == nullptr)
        {
            Complete(command, kAsyncReadFailed);
            return;
        }
        const uint64_t read = file->ReadAt(command.offset, command.buffer, command.size);
        Complete(command, read == command.size ? kAsyncReadDone : kAsyncReadFailed);
        return;
    }
    }
    Complete(command, kAsyncReadFailed);
}

void AsyncReadManager::Complete(AsyncReadCommand& command, AsyncReadState state)
{
    ScopedMutexLock lock(m_Mutex);
    command.state = state;
    if (command.waiting)
        command.semaphore.Signal();
}

EngineFile* AsyncReadManager::OpenFileFor(const std::string& path)
{
    m_UseCounter++;
    for (OpenFile& slot : m_Files)
    {
        if (!slot.path.empty() && slot.path == path)
        {
            slot.stamp = m_UseCounter;
            return &slot.file;
        }
    }
    OpenFile* oldest = &m_Files[0];
    for (OpenFile& slot : m_Files)
    {
        if (slot.stamp < oldest->stamp)
            oldest = &slot;
    }
    CloseSlot(*oldest);
    m_OpenCount++;
    if (!oldest->file.Open(path.c_str(), kFileModeRead))
    {
        ErrorString(FormatToString("Could not open file %s for read", path.c_str()).c_str());
        return nullptr;
    }
    oldest->stamp = m_UseCounter;
    oldest->path = path;
    return &oldest->file;
}

void AsyncReadManager::CloseSlot(OpenFile& slot)
{
    if (slot.file.IsOpen())
        slot.file.Close();
    slot.path.clear();
    slot.stamp = 0;
}

void CreateAsyncReadManager()
{
    if (asyncreaddetail::s_Instance == nullptr)
        asyncreaddetail::s_Instance = new AsyncReadManager();
}

void DestroyAsyncReadManager()
{
    delete asyncreaddetail::s_Instance;
    asyncreaddetail::s_Instance = nullptr;
}

AsyncReadManager* AsyncReadManagerInstance()
{
    return asyncreaddetail::s_Instance;
}
