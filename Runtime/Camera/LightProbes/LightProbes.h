#pragma once
#include <cstdint>

#include "Runtime/Camera/LightProbes/LightProbeTetrahedralization.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/SphericalHarmonicsL2.h"
#include "Runtime/Transfer/Hash128.h"

// Which consecutive probes make up one realtime probe set.
struct LightProbeSetEntry
{
    Hash128 hash;
    int32_t offset;
    int32_t size;
};
static_assert(sizeof(LightProbeSetEntry) == 24);

// The realtime global illumination's lighting of the probes, one SH set per probe. Owned by the GI
// manager; the light probes only refer to it.
struct LightProbesRealtimeData
{
    dynamic_array<SphericalHarmonicsL2> coefficients;

    int32_t ProbeCount() const { return int32_t(coefficients.size()); }
};

// The baked light probes of the loaded scenes: their positions and tetrahedralization, one baked SH set
// per probe, the realtime probe sets and a reference to the realtime lighting. Main thread; render
// jobs read it while the data stay put.
class LightProbes
{
public:
    // Takes the scene's probe data when every cell's probe and neighbour indices name a probe and a cell
    // that exist (an outer cell's fourth index is its degree) and outer cells have their hull rays.
    // Refused data are reported and leave what was held untouched.
    bool Load(LightProbeTetrahedralization data, dynamic_array<SphericalHarmonicsL2> bakedCoefficients,
              dynamic_array<LightProbeSetEntry> probeSets);

    int32_t ProbeCount() const { return int32_t(m_Data.positions.size()); }
    int32_t TetrahedronCount() const { return int32_t(m_Data.tetrahedra.size()); }
    const LightProbeTetrahedralization& GetTetrahedralization() const { return m_Data; }
    const dynamic_array<SphericalHarmonicsL2>& GetBakedCoefficients() const { return m_BakedCoefficients; }
    const LightProbesRealtimeData* GetRealtimeProbeData() const { return m_RealtimeData; }

    void RebuildProbeSetIndex();
    // The offset of the probe set of the hash, or -1 when the index holds no such set.
    int32_t FindProbeSetOffset(const Hash128& hash) const;
    // Takes the GI manager's output when it is for as many probes as these (null only when there are
    // none): once the device's render jobs are done with the old data, then the light-probes-changed
    // listeners hear of it. Anything else is ignored.
    void SetRealtimeProbeData(const LightProbesRealtimeData* data);
    // The owner of the realtime data takes it back before it frees it; other data stays.
    void DetachRealtimeProbeData(const LightProbesRealtimeData* data);

private:
    struct ProbeSetIndexEntry
    {
        Hash128 key;
        LightProbeSetEntry entry;
    };

    LightProbeTetrahedralization m_Data;
    dynamic_array<SphericalHarmonicsL2> m_BakedCoefficients;
    dynamic_array<LightProbeSetEntry> m_Probesets;
    dynamic_array<ProbeSetIndexEntry> m_ProbeSetIndex;
    const LightProbesRealtimeData* m_RealtimeData = nullptr;
};

// The light probes the lighting code reads, null when none are installed.
LightProbes* CurrentLightProbes();
void SetCurrentLightProbes(LightProbes* probes);
