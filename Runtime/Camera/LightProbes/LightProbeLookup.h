#pragma once
#include "Runtime/Graphics/Renderer/LightProbeLookupService.h"

// The node fill's view of the current light probes and the proxy volume manager.
class LightProbeLookup : public LightProbeLookupService
{
public:
    int16_t FindProxyVolumeIndex(int32_t gameObjectId, int32_t overrideGameObjectId) override;
    void InterpolateProbes(const Vector3f& position, int32_t& hint, NodeProbeSample& sample) override;
};
