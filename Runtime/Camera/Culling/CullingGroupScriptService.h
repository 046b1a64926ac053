#pragma once
#include <cstdint>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"

struct CullingGroupEvent;

// What culling groups need of the script side: handing a batch of events to the group's script object
// (its managed "SendEvents") and freeing the group's collector handles. Handles are the managed runtime's
// 64-bit values, all bits set for none, carried unchanged. Main thread.
class CullingGroupScriptService
{
public:
    virtual ~CullingGroupScriptService() = default;
    virtual void SendEvents(uint64_t scriptHandle, const CullingGroupEvent* events, int count) = 0;
    virtual void FreeHandle(uint64_t handle) = 0;
};

// Filled by the bindings module's unit.
inline void SetCullingGroupScriptService(CullingGroupScriptService* service)
{
    ModuleServiceSlot<CullingGroupScriptService>::Set(service);
}
inline CullingGroupScriptService* GetCullingGroupScriptService()
{
    return ModuleServiceSlot<CullingGroupScriptService>::Get();
}
