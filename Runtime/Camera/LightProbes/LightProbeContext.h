#pragma once
#include <cstdint>

#include "Runtime/Camera/LightProbes/LightProbeTetrahedralization.h"
#include "Runtime/Core/Math/SphericalHarmonicsL2.h"

class LightProbes;
struct LightProbesRealtimeData;

// The light-probe share of a frame's lighting snapshot: what probe interpolation reads, copied once so
// that jobs need not reach the managers. Empty without light probes or with no probe in them.
struct LightProbeContext
{
    const LightProbeTetrahedralization* tetrahedralization = nullptr;
    const SphericalHarmonicsL2* bakedCoefficients = nullptr;
    int32_t bakedCount = 0;
    const LightProbesRealtimeData* realtimeData = nullptr;
    // The weight of a probe's realtime SH set.
    float indirectOutputScale = 1.0f;

    bool HasProbes() const { return tetrahedralization != nullptr; }
    // What the nodes' light-probe test asks of the scene: probes to interpolate between, and probes at all
    // for renderers whose probe is given.
    bool InterpolationAvailable() const { return HasProbes() && !tetrahedralization->tetrahedra.empty(); }
    bool ExplicitDataAvailable() const { return HasProbes(); }
};

// From the current light probes and the active lightmap settings' GI settings.
LightProbeContext CaptureLightProbeContext();
LightProbeContext MakeLightProbeContext(const LightProbes* probes, float indirectOutputScale);

// Probe i's baked SH set (zeros past the baked sets) plus its realtime set times the indirect scale.
void GetProbeSH(const LightProbeContext& context, int32_t probeIndex, SphericalHarmonicsL2& sh);
// The weighted sum of the found cell's probes (three for an outer cell); zeros when the cell is none.
void InterpolateProbeSH(const LightProbeContext& context, const LightProbeInterpolation& found,
                        SphericalHarmonicsL2& sh);
