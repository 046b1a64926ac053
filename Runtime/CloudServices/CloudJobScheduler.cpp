#include "Runtime/CloudServices/CloudJobScheduler.h"

#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Jobs/JobGroup.h"
#include "Runtime/Core/Jobs/WorkerJobQueue.h"
#include "Runtime/Core/Threads/EngineThread.h"

namespace TessalyEngine::CloudWebService
{
namespace
{
// Jobs build their strings and buffers on the heap, so a small stack is enough.
constexpr size_t kWorkerStackSize = 0x8000;
constexpr int kQueueFlags = 2;
} // namespace

CloudJobScheduler::~CloudJobScheduler()
{
    Stop();
}

bool CloudJobScheduler::Start()
{
    if (m_Started)
        return false;
    void* memory =
        AllocateWithLabel(sizeof(WorkerJobQueue), alignof(WorkerJobQueue), kMemCloudService, 0, __FILE__, __LINE__);
    WorkerJobQueue* queue = new (memory) WorkerJobQueue(1, EngineThread::kDefaultTempAllocatorSize, -1, kQueueFlags,
                                                        "CloudJobScheduler", "Worker Thread", kWorkerStackSize);
    queue->SetWorkerPriorities(EngineThread::kBelowNormalPriority);
    m_Queue.store(queue);
    m_Accepting.store(true);
    m_Started = true;
    return true;
}

bool CloudJobScheduler::Stop()
{
    if (!m_Started)
        return false;
    m_Accepting.store(false);
    WorkerJobQueue* queue = m_Queue.load();
    queue->Shutdown(WorkerJobQueue::kQuitWhenIdle);
    m_Queue.store(nullptr);
    queue->~WorkerJobQueue();
    FreeWithLabel(queue, kMemCloudService);
    m_Started = false;
    return true;
}

bool CloudJobScheduler::Schedule(JobFunction job, void* data)
{
    if (!m_Accepting.load())
        return false;
    WorkerJobQueue* queue = m_Queue.load();
    const JobGroupHandle fallback = queue->GetDefaultDependency();
    JobGroup* group = queue->CreateGroup(1, fallback.group, fallback.version);
    JobRecord* record = WorkerJobQueue::FirstJob(group);
    record->function = job;
    record->userData = data;
    queue->KickGroup(group, kJobKickDeferred);
    return true;
}
} // namespace TessalyEngine::CloudWebService
