#pragma once
#include <cstdint>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// What the object model needs of the scripting bridge to bind a native object to its managed wrapper.
// Registered by the bridge at start-up; until then a binding holds the wrapper without a GC handle.
class ManagedObjectService
{
public:
    virtual ~ManagedObjectService() = default;
    // A pinned handle; all bits set for null.
    virtual uint64_t NewPinnedHandle(void* managedObject) = 0;
    virtual void FreeHandle(uint64_t handle) = 0;
    // Clears the wrapper's cached address of its native object.
    virtual void ClearCachedNativePointer(void* managedObject) = 0;
};

constexpr uint64_t kInvalidManagedHandle = ~uint64_t(0);

// Null unregisters. The service must outlive its registration.
inline void SetManagedObjectService(ManagedObjectService* service)
{
    ModuleServiceSlot<ManagedObjectService>::Set(service);
}
inline ManagedObjectService* GetManagedObjectService()
{
    return ModuleServiceSlot<ManagedObjectService>::Get();
}
