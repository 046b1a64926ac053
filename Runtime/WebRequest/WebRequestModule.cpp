#include "Runtime/WebRequest/WebRequestModule.h"

#include <algorithm>
#include <new>
#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Jobs/WorkerJobQueue.h"
#include "Runtime/Core/Modules/ModuleRegistration.h"
#include "Runtime/Core/Threads/EngineMutex.h"
#include "Runtime/Core/Threads/EngineThread.h"
#include "Runtime/WebRequest/TessalyWebRequest.h"

namespace
{
constexpr int kWorkerCount = 16;
// Workers only block on their connection; everything they build lives on the heap.
constexpr size_t kWorkerStackSize = 32768;

bool s_Started = false;
std::atomic<WorkerJobQueue*> s_Queue{nullptr};

EngineMutex& LiveRequestsMutex()
{
    static EngineMutex mutex;
    return mutex;
}

// In creation order.
std::vector<TessalyWebRequest*>& LiveRequests()
{
    static std::vector<TessalyWebRequest*> requests;
    return requests;
}

void RegisterWebRequestModule()
{
    StartupWebRequestModule();
}
} // namespace

void StartupWebRequestModule()
{
    if (s_Started)
        return;
    EngineCallbacks::Get().initializedEngineGraphics.Register(&CreateWebRequestJobQueue);
    s_Started = true;
}

bool IsWebRequestModuleStarted()
{
    return s_Started;
}

void CreateWebRequestJobQueue()
{
    if (s_Queue.load() != nullptr)
        return;
    void* memory =
        AllocateWithLabel(sizeof(WorkerJobQueue), alignof(WorkerJobQueue), kMemWebRequest, 0, __FILE__, __LINE__);
    WorkerJobQueue* queue = new (memory) WorkerJobQueue(kWorkerCount, EngineThread::kDefaultTempAllocatorSize, -1, 0,
                                                        "TessalyWebRequestJobs", "Worker Thread", kWorkerStackSize);
    queue->SetWorkerPriorities(EngineThread::kNormalPriority);
    s_Queue.store(queue);
}

WorkerJobQueue* GetWebRequestJobQueue()
{
    return s_Queue.load();
}

void CleanupWebRequestModule()
{
    if (!s_Started)
        return;
    {
        // Sent requests still waiting for a worker are aborted too, so that clean-up never waits for
        // a connection that has not begun.
        ScopedMutexLock lock(LiveRequestsMutex());
        for (TessalyWebRequest* request : LiveRequests())
        {
            if (request->IsSent())
                request->AbortTransport();
        }
    }
    EngineCallbacks::Get().initializedEngineGraphics.Unregister(&CreateWebRequestJobQueue);
    if (WorkerJobQueue* queue = s_Queue.exchange(nullptr))
    {
        queue->Shutdown(WorkerJobQueue::kQuitWhenIdle);
        queue->~WorkerJobQueue();
        FreeWithLabel(queue, kMemWebRequest);
    }
    s_Started = false;
}

void AddLiveWebRequest(TessalyWebRequest* request)
{
    ScopedMutexLock lock(LiveRequestsMutex());
    LiveRequests().push_back(request);
}

void RemoveLiveWebRequest(TessalyWebRequest* request)
{
    ScopedMutexLock lock(LiveRequestsMutex());
    std::vector<TessalyWebRequest*>& requests = LiveRequests();
    requests.erase(std::remove(requests.begin(), requests.end(), request), requests.end());
}

TESSALY_MODULE_REGISTRATION(tessaly_webrequest, &RegisterWebRequestModule, &CleanupWebRequestModule);
