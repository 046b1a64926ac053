#include "Runtime/Camera/LightProbes/LightProbes.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GfxDevice.h"

namespace lightprobesdetail
{
LightProbes* s_Current = nullptr;

// The hash as two unsigned 64-bit words, first word first.
bool KeyLess(const Hash128& a, const Hash128& b)
{
    uint64_t wa[2];
    uint64_t wb[2];
    std::memcpy(wa, a.bytes, sizeof(wa));
    std::memcpy(wb, b.bytes, sizeof(wb));
    return wa[0] != wb[0] ? wa[0] < wb[0] : wa[1] < wb[1];
}

// Indices come from scene data: a negative one would pass a plain "below the count" test and then
// index before the arrays.
const char* FindBadIndex(const LightProbeTetrahedralization& data)
{
    const int64_t probes = int64_t(data.positions.size());
    const int64_t cells = int64_t(data.tetrahedra.size());
    bool anyOuterCell = false;
    for (const Tetrahedron& cell : data.tetrahedra)
    {
        for (int k = 0; k < 3; ++k)
        {
            if (cell.indices[k] < 0 || cell.indices[k] >= probes)
                return "Light probe data refused: a tetrahedron names a probe that does not exist";
        }
        if (cell.indices[3] >= probes)
            return "Light probe data refused: a tetrahedron names a probe that does not exist";
        anyOuterCell |= cell.IsOuterCell();
        for (int32_t neighbor : cell.neighbors)
        {
            if (neighbor < 0 || neighbor >= cells)
                return "Light probe data refused: a tetrahedron names a neighbour that does not exist";
        }
    }
    if (anyOuterCell && data.hullRays.size() != data.positions.size())
        return "Light probe data refused: the hull rays do not match the probes";
    return nullptr;
}
} // namespace lightprobesdetail

namespace lpd = lightprobesdetail;

bool LightProbes::Load(LightProbeTetrahedralization data, dynamic_array<SphericalHarmonicsL2> bakedCoefficients,
                       dynamic_array<LightProbeSetEntry> probeSets)
{
    if (const char* problem = lpd::FindBadIndex(data))
    {
        ErrorString(problem);
        return false;
    }
    m_Data = std::move(data);
    m_BakedCoefficients = std::move(bakedCoefficients);
    m_Probesets = std::move(probeSets);
    return true;
}

void LightProbes::RebuildProbeSetIndex()
{
    m_ProbeSetIndex.clear();
    for (const LightProbeSetEntry& entry : m_Probesets)
        m_ProbeSetIndex.push_back(ProbeSetIndexEntry{entry.hash, entry});
    std::sort(m_ProbeSetIndex.begin(), m_ProbeSetIndex.end(),
              [](const ProbeSetIndexEntry& a, const ProbeSetIndexEntry& b) { return lpd::KeyLess(a.key, b.key); });
}

int32_t LightProbes::FindProbeSetOffset(const Hash128& hash) const
{
    const auto found = std::lower_bound(m_ProbeSetIndex.begin(), m_ProbeSetIndex.end(), hash,
                                        [](const ProbeSetIndexEntry& pair, const Hash128& key)
                                        { return lpd::KeyLess(pair.key, key); });
    if (found == m_ProbeSetIndex.end() || lpd::KeyLess(hash, found->key))
        return -1;
    return found->entry.offset;
}

void LightProbes::SetRealtimeProbeData(const LightProbesRealtimeData* data)
{
    const bool matches = data != nullptr ? data->ProbeCount() == ProbeCount() : ProbeCount() == 0;
    if (!matches)
        return;
    // Render jobs may still be reading the old data.
    SyncMainDeviceAsyncWork();
    m_RealtimeData = data;
    EngineCallbacks::Get().lightingDataChanged.Invoke();
}

void LightProbes::DetachRealtimeProbeData(const LightProbesRealtimeData* data)
{
    if (data == nullptr || m_RealtimeData != data)
        return;
    SyncMainDeviceAsyncWork();
    m_RealtimeData = nullptr;
    EngineCallbacks::Get().lightingDataChanged.Invoke();
}

LightProbes* CurrentLightProbes()
{
    return lpd::s_Current;
}

void SetCurrentLightProbes(LightProbes* probes)
{
    lpd::s_Current = probes;
}
