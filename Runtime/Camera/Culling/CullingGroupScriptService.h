#pragma once
#include <cstdint>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"

struct CullingGroupEvent;

// What culling groups need of the script side: handing a batch of events to the group's script object
// (its managed "SendEvents") and freeing the group's collector handles. Main thread.
class CullingGroupScriptService
{
public:
    virtual ~CullingGroupScriptService() = default;
    virtual void SendEvents(uint32_t scriptHandle, const CullingGroupEvent* events, int count) = 0;
    virtual void FreeHandle(uint32_t handle) = 0;
};

// Filled by the scripting layer's culling-group bindings, which are not built yet; until then groups
// send no events.
inline void SetCullingGroupScriptService(CullingGroupScriptService* service)
{
    ModuleServiceSlot<CullingGroupScriptService>::Set(service);
}
inline CullingGroupScriptService* GetCullingGroupScriptService()
{
    return ModuleServiceSlot<CullingGroupScriptService>::Get();
}
