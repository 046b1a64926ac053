#include "Runtime/Camera/ReflectionProbes/ReflectionProbeLookup.h"

#include "Runtime/Camera/ReflectionProbes/ReflectionProbeManager.h"

void ReflectionProbeLookup::ProbeAnchorBounds(const Transform* anchor, const AABB& worldBounds, AABB& samplingBounds,
                                              int16_t& forcedIndex, int16_t& forcedValue)
{
    int32_t index = -1;
    int32_t importance = -1;
    samplingBounds = worldBounds;
    if (const ReflectionProbeManager* probes = ReflectionProbeManagerInstance())
        probes->ProbeAnchorBounds(anchor, worldBounds, samplingBounds, index, importance);
    forcedIndex = int16_t(index);
    forcedValue = int16_t(importance);
}
