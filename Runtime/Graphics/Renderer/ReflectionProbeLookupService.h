#pragma once
#include <cstdint>

#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

class Transform;

// What the node fill asks of the reflection probes, which the camera module keeps above this one.
// Without a provider a node weighs probes by its own bounds and no probe is forced. Called from the
// extraction jobs while the main thread waits for them.
class ReflectionProbeLookupService
{
public:
    virtual ~ReflectionProbeLookupService() = default;

    // The bounds the renderer's probes are weighed by, from its probe anchor (null for none) and its world
    // bounds, with the probe the anchor forces and that probe's importance (-1 and -1 for none).
    virtual void ProbeAnchorBounds(const Transform* anchor, const AABB& worldBounds, AABB& samplingBounds,
                                   int16_t& forcedIndex, int16_t& forcedValue) = 0;
};

// Filled by the camera module's unit.
inline void SetReflectionProbeLookupService(ReflectionProbeLookupService* service)
{
    ModuleServiceSlot<ReflectionProbeLookupService>::Set(service);
}
inline ReflectionProbeLookupService* GetReflectionProbeLookupService()
{
    return ModuleServiceSlot<ReflectionProbeLookupService>::Get();
}
