#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// What start-up, the player loop and shut-down need of the resource manager and the background workers;
// the player module registers the implementation. While none is registered, no built-in resources load
// and no worker runs. Main thread only.
class ResourceWorkerService
{
public:
    virtual ~ResourceWorkerService() = default;

    // The resource manager's built-in resource list, loaded at graphics start-up.
    virtual void LoadBuiltinResources() = 0;

    // The "Background Workers" queue (threads "BackgroundWorker", one per processor), made at graphics
    // start-up; its completions run on the main thread once per frame; shut down with the engine.
    virtual void CreateBackgroundWorkers() = 0;
    virtual void RunBackgroundWorkerCompletions() = 0;
    virtual void ShutdownBackgroundWorkers() = 0;
};

// Null unregisters. The service must outlive its registration.
inline void SetResourceWorkerService(ResourceWorkerService* service)
{
    ModuleServiceSlot<ResourceWorkerService>::Set(service);
}
inline ResourceWorkerService* GetResourceWorkerService()
{
    return ModuleServiceSlot<ResourceWorkerService>::Get();
}
