#include "Runtime/Camera/LightProbes/LightProbeContext.h"

#include "Runtime/Camera/LightProbes/LightProbes.h"
#include "Runtime/Graphics/Renderer/LightmapSettings.h"

LightProbeContext MakeLightProbeContext(const LightProbes* probes, float indirectOutputScale)
{
    LightProbeContext context;
    context.indirectOutputScale = indirectOutputScale;
    if (probes == nullptr || probes->ProbeCount() == 0)
        return context;
    context.tetrahedralization = &probes->GetTetrahedralization();
    context.bakedCoefficients = probes->GetBakedCoefficients().data();
    context.bakedCount = int32_t(probes->GetBakedCoefficients().size());
    context.realtimeData = probes->GetRealtimeProbeData();
    return context;
}

LightProbeContext CaptureLightProbeContext()
{
    const GISettings* gi = GetGISettings();
    return MakeLightProbeContext(CurrentLightProbes(), gi != nullptr ? gi->m_IndirectOutputScale : 1.0f);
}

void GetProbeSH(const LightProbeContext& context, int32_t probeIndex, SphericalHarmonicsL2& sh)
{
    sh.Clear();
    if (probeIndex < 0)
        return;
    if (probeIndex < context.bakedCount)
        sh = context.bakedCoefficients[probeIndex];
    if (context.realtimeData != nullptr && probeIndex < context.realtimeData->ProbeCount())
        sh.AddWeighted(context.realtimeData->coefficients[size_t(probeIndex)], context.indirectOutputScale);
}

void InterpolateProbeSH(const LightProbeContext& context, const LightProbeInterpolation& found,
                        SphericalHarmonicsL2& sh)
{
    sh.Clear();
    if (context.tetrahedralization == nullptr || found.tetrahedronIndex < 0 ||
        found.tetrahedronIndex >= int32_t(context.tetrahedralization->tetrahedra.size()))
        return;
    const Tetrahedron& cell = context.tetrahedralization->tetrahedra[size_t(found.tetrahedronIndex)];
    const int vertexCount = cell.IsOuterCell() ? 3 : 4;
    SphericalHarmonicsL2 probe;
    for (int k = 0; k < vertexCount; ++k)
    {
        GetProbeSH(context, cell.indices[k], probe);
        sh.AddWeighted(probe, found.weights[k]);
    }
}
