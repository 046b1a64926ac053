#pragma once
#include "Runtime/Graphics/Renderer/ReflectionProbeLookupService.h"

// The node fill's reflection-probe look-up through the reflection-probe manager.
class ReflectionProbeLookup : public ReflectionProbeLookupService
{
public:
    void ProbeAnchorBounds(const Transform* anchor, const AABB& worldBounds, AABB& samplingBounds, int16_t& forcedIndex,
                           int16_t& forcedValue) override;
};
