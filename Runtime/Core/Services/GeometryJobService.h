#pragma once
#include <cstdint>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// What the core needs of the graphics device's geometry jobs; the device registers itself at
// start-up. Until then there is no job to end.
class GeometryJobService
{
public:
    virtual ~GeometryJobService() = default;
    // Ends the job of a handle the device still knows; any other handle, 0 included, is ignored.
    virtual void EndGeometryJob(uint32_t handle) = 0;
};

// Filled by the graphics device once it runs geometry jobs; it runs none yet.
// Null unregisters. The service must outlive its registration.
inline void SetGeometryJobService(GeometryJobService* service)
{
    ModuleServiceSlot<GeometryJobService>::Set(service);
}
inline GeometryJobService* GetGeometryJobService()
{
    return ModuleServiceSlot<GeometryJobService>::Get();
}
