#include <algorithm>

#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/GI/Enlighten/GIGuid.h"
#include "Runtime/GI/Enlighten/HLRTManager.h"
#include "Runtime/GI/EnlightenRuntimeManager.h"
#include "Runtime/GI/GIHash.h"
#include "Runtime/GI/GILightHash.h"
#include "Runtime/GI/GIObjectLookup.h"
#include "Runtime/GI/GIRealtimeLights.h"
#include "Runtime/Graphics/Renderer/GISettings.h"
#include "Runtime/Graphics/Renderer/LightmapSettings.h"

namespace
{
// The lightmapping modes whose lights realtime GI sends.
constexpr int32_t kRealtimeGILightmappingMask = 4;
} // namespace

const float* EnlightenRuntimeManager::GetLightFalloffTable()
{
    if (m_LightFalloffTable == nullptr)
    {
        float table[kLightFalloffTableSize];
        ComputeLightFalloffTable(table);
        m_LightFalloffTable = std::make_unique<float[]>(kLightFalloffTableSize);
        std::copy(table, table + kLightFalloffTableSize, m_LightFalloffTable.get());
    }
    return m_LightFalloffTable.get();
}

bool EnlightenRuntimeManager::SendLightToSolver(const Light& light, const Hash128& hash)
{
    if (m_UpdateManager == nullptr)
        return false;
    Enlighten::LightRecord record;
    if (!MakeSolverLight(light, hash, GetLightFalloffTable(), record))
        return false;
    m_UpdateManager->EnqueueUpdateLight(record);
    return true;
}

void EnlightenRuntimeManager::SyncLights()
{
    const int32_t mask = IsRealtimeEnabled() ? kRealtimeGILightmappingMask : 0;
    dynamic_array<Light*> lights(kMemTempAlloc);
    CollectRealtimeGILights(lights, mask);
    GIHashSet<GIHashKeyInstance> wanted(kMemTempAlloc);
    for (Light* light : lights)
        wanted.Insert({ComputeLightHash(*light), light->GetInstanceID()});
    if (wanted.GetContentHash() == m_Lights.GetContentHash())
        return;

    // One merge pass over both sorted sets: what is only in the solver's went, what is only wanted is new.
    dynamic_array<Hash128> gone(kMemTempAlloc);
    dynamic_array<GIHashKeyInstance> added(kMemTempAlloc);
    DiffSortedSets(
        m_Lights, wanted, [&](const GIHashKeyInstance& entry) { gone.push_back(entry.m_Key); },
        [&](const GIHashKeyInstance& entry) { added.push_back(entry); });
    for (const Hash128& key : gone)
    {
        m_UpdateManager->EnqueueRemoveLight(GuidFromHash(key));
        m_Lights.Erase(key);
    }
    for (const GIHashKeyInstance& entry : added)
    {
        m_Lights.Insert(entry);
        if (const Light* light = FindLightForGI(entry.m_InstanceID))
            SendLightToSolver(*light, entry.m_Key);
    }
}
