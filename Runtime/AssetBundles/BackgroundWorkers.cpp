#include "Runtime/AssetBundles/BackgroundWorkers.h"

#include <new>
#include <utility>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Jobs/WorkerJobQueue.h"
#include "Runtime/Core/Services/SystemInfoService.h"
#include "Runtime/Core/Threads/EngineThread.h"

namespace backgroundworkersdetail
{
constexpr size_t kWorkerTempAllocatorSize = 0x8000;
constexpr int kQueueFlags = 2;

BackgroundWorkers* s_Workers = nullptr;
} // namespace backgroundworkersdetail

void DestroyBackgroundWorkers()
{
    using namespace backgroundworkersdetail;
    if (s_Workers == nullptr)
        return;
    s_Workers->~BackgroundWorkers();
    FreeWithLabel(s_Workers, kMemJobScheduler);
    s_Workers = nullptr;
}

BackgroundWorkers::~BackgroundWorkers()
{
    Stop();
}

bool BackgroundWorkers::Start()
{
    if (m_Queue != nullptr)
        return false;
    void* memory =
        AllocateWithLabelOrExit(sizeof(WorkerJobQueue), alignof(WorkerJobQueue), kMemJobScheduler, __FILE__, __LINE__);
    m_Queue =
        new (memory) WorkerJobQueue(SystemProcessorCount(), backgroundworkersdetail::kWorkerTempAllocatorSize, -1,
                                    backgroundworkersdetail::kQueueFlags, "Background Workers", "BackgroundWorker");
    m_Queue->SetWorkerPriorities(EngineThread::kLowPriority);
    return true;
}

void BackgroundWorkers::Stop()
{
    if (m_Queue == nullptr)
        return;
    m_Queue->Shutdown(WorkerJobQueue::kQuitNow);
    m_Queue->~WorkerJobQueue();
    FreeWithLabel(m_Queue, kMemJobScheduler);
    m_Queue = nullptr;
}

void BackgroundWorkers::PostMainThreadCallback(MainThreadCallback function, void* userData)
{
    if (m_Queue == nullptr)
        return;
    ScopedMutexLock lock(m_Mutex);
    m_Callbacks.push_back(PostedCallback{function, userData});
    m_CallbacksPosted.store(true, std::memory_order_release);
}

void BackgroundWorkers::RunMainThreadCallbacks()
{
    if (m_Queue == nullptr || !m_CallbacksPosted.load(std::memory_order_acquire))
        return;
    std::vector<PostedCallback> taken;
    {
        ScopedMutexLock lock(m_Mutex);
        taken.swap(m_Callbacks);
        m_CallbacksPosted.store(false, std::memory_order_relaxed);
    }
    for (const PostedCallback& callback : taken)
        callback.function(callback.userData);
}

BackgroundWorkers& GetBackgroundWorkers()
{
    using namespace backgroundworkersdetail;
    if (s_Workers == nullptr)
    {
        void* memory = AllocateWithLabelOrExit(sizeof(BackgroundWorkers), alignof(BackgroundWorkers), kMemJobScheduler,
                                               __FILE__, __LINE__);
        s_Workers = new (memory) BackgroundWorkers();
    }
    return *s_Workers;
}
