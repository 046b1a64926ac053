#include "Runtime/Camera/LightProbes/LightProbeLookup.h"

#include "Runtime/Camera/LightProbes/FindTetrahedron.h"
#include "Runtime/Camera/LightProbes/LightProbeProxyVolumeManager.h"
#include "Runtime/Camera/LightProbes/LightProbes.h"

int16_t LightProbeLookup::FindProxyVolumeIndex(int32_t gameObjectId, int32_t overrideGameObjectId)
{
    const LightProbeProxyVolumeManager* manager = LightProbeProxyVolumeManagerInstance();
    return manager != nullptr ? manager->FindVolumeIndex(gameObjectId, overrideGameObjectId) : int16_t(-1);
}

void LightProbeLookup::InterpolateProbes(const Vector3f& position, int32_t& hint, NodeProbeSample& sample)
{
    sample = NodeProbeSample{};
    const LightProbes* probes = CurrentLightProbes();
    if (probes == nullptr || probes->ProbeCount() == 0 || probes->TetrahedronCount() == 0)
        return;
    float t = 0.0f;
    FindTetrahedron(probes->GetTetrahedralization(), position, hint, sample.weights, t);
    sample.tetrahedronIndex = hint;
}
