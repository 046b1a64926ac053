#include <cstring>
#include <vector>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Files/HexText.h"
#include "Runtime/GI/Enlighten/GIGuid.h"
#include "Runtime/GI/Enlighten/GIParameterCommands.h"
#include "Runtime/GI/Enlighten/HLRTManager.h"
#include "Runtime/GI/EnlightenRuntimeManager.h"
#include "Runtime/Graphics/Renderer/LightmapSettings.h"

namespace
{
void ReportSystemError(const char* format, const Hash128& hash)
{
    const std::string message = FormatToString(format, FormatHash128Hex(hash.bytes).c_str());
    ErrorString(message.c_str());
}
} // namespace

void EnlightenRuntimeManager::RequestAllAlbedoUpdates()
{
    for (const auto& [guid, system] : m_SystemsByGuid)
        m_AlbedoRequests.push_back(guid);
}

void EnlightenRuntimeManager::SyncSystems(std::span<const Hash128> wanted, bool unload)
{
    GIHashSet<GIHashKey> wantedSet(kMemTempAlloc);
    for (const Hash128& hash : wanted)
        wantedSet.Insert({hash});
    if (wantedSet.GetContentHash() == m_RegisteredSystems.GetContentHash())
        return;

    std::vector<GIHashKeyGuid> removed;
    std::vector<Hash128> added;
    DiffSortedSets(
        m_RegisteredSystems, wantedSet, [&](const GIHashKeyGuid& entry) { removed.push_back(entry); },
        [&](const GIHashKey& entry) { added.push_back(entry.m_Key); });

    std::vector<Enlighten::BaseSystem*> destroyed;
    std::vector<SystemOutput> unbound;
    for (const GIHashKeyGuid& entry : removed)
    {
        const auto output = m_SystemOutputs.find(entry.m_Guid);
        m_UpdateManager->EnqueueReleaseSolutionSpaces(
            {output != m_SystemOutputs.end() ? output->second.m_Space : nullptr});
        if (output != m_SystemOutputs.end())
        {
            unbound.push_back(output->second);
            m_SystemOutputs.erase(output);
        }
        m_UpdateManager->EnqueueRemoveSystem(GuidFromHash(entry.m_Guid));
        const auto found = m_SystemsByGuid.find(entry.m_Guid);
        if (found != m_SystemsByGuid.end())
        {
            destroyed.push_back(found->second);
            m_SystemsByGuid.erase(found);
        }
        m_RegisteredSystems.Erase(entry.m_Key);
    }

    bool changed = !removed.empty();
    for (const Hash128& hash : added)
    {
        const GISystemData* data = m_Data.FindSystem(hash);
        if (data == nullptr || data->m_Core == nullptr)
        {
            ReportSystemError("Error adding Enlighten system data: %s. RadiosityData is missing.", hash);
            continue;
        }
        Hash128 guid;
        std::memcpy(guid.bytes, data->m_Core->GetGuid(), sizeof(guid.bytes));
        Enlighten::BaseSystem* system = data->m_InputWorkspace != nullptr
                                            ? m_UpdateManager->CreateSystem(GuidFromHash(guid), *data->m_InputWorkspace)
                                            : nullptr;
        if (system == nullptr)
        {
            // Nothing to add: going on would hand the solver a null system.
            ReportSystemError("Error adding Enlighten system %s: Failed to allocate system.", hash);
            continue;
        }
        m_UpdateManager->EnqueueAddSystem(system);
        AttachSolutionSpace(hash, guid, *data);
        EnqueueSetSystemGuidParameter(*m_UpdateManager, system->GetGuid(), &SetSystemEnvironmentGuid, kEnvironmentGuid);
        m_RegisteredSystems.Insert({hash, guid});
        m_SystemsByGuid[guid] = system;
        m_AlbedoRequests.push_back(guid);
        m_OutputsReadyAtUpdate = m_UpdateManager->GetRequestedUpdateCount() + 1;
        changed = true;
    }
    if (changed)
        m_UpdateManager->EnqueueSetUpdateCounters(-1);

    // The worker may still read what was removed until the flush has passed.
    for (size_t i = 0; i < removed.size(); ++i)
    {
        m_UpdateManager->FlushCommands();
        if (unload)
            m_Data.UnloadSystem(removed[i].m_Key);
    }
    for (Enlighten::BaseSystem* system : destroyed)
        Enlighten::MultithreadCpuUpdateManager::DestroySystem(system);
    for (const SystemOutput& output : unbound)
    {
        if (output.m_Record != nullptr)
            output.m_Record->m_RefCount.fetch_sub(output.m_BoundOutputs);
    }
}

void EnlightenRuntimeManager::AttachSolutionSpace(const Hash128& hash, const Hash128& guid, const GISystemData& data)
{
    const LightmapSettings* settings = LightmapSettingsInstance();
    const EnlightenSceneMapping* mapping = settings != nullptr ? &settings->GetSceneMapping() : nullptr;
    // An output the atlas cannot hold at its offset would be written past the texture.
    if (mapping != nullptr && !GIAtlasTextures::SystemFitsAtlas(*mapping, guid, data))
    {
        ReportSystemError("Error adding Enlighten system %s: Failed to allocate system solution space.", hash);
        return;
    }
    const EnlightenSystemAtlasInformation* atlas = mapping != nullptr ? mapping->FindSystemAtlas(guid) : nullptr;
    const int32_t atlasSize = atlas != nullptr ? atlas->atlasSize : 0;
    const int32_t width = Enlighten::GetOutputWidth(*data.m_Core), height = Enlighten::GetOutputHeight(*data.m_Core);
    SystemOutput output;
    Enlighten::IGpuTexture* textures[Enlighten::kSolutionSpaceTextures] = {};
    for (int32_t index = 0; index < 2; ++index)
    {
        GIAtlasTextureRecord* record = nullptr;
        uint8_t* pixels =
            mapping != nullptr ? m_AtlasTextures.BindSystemOutput(*mapping, guid, data, index, record) : nullptr;
        if (record != nullptr)
        {
            output.m_Record = record;
            ++output.m_BoundOutputs;
        }
        textures[index] = GIAtlasTextures::CreateSystemOutputTexture(index, pixels, atlasSize, width, height);
    }
    output.m_Space = Enlighten::AllocateSystemSolutionSpace(*data.m_Core, textures, Enlighten::kOutputFormatRGBM);
    if (output.m_Space == nullptr)
    {
        for (Enlighten::IGpuTexture* texture : textures)
        {
            if (texture != nullptr)
                texture->Release();
        }
        ReportSystemError("Error adding Enlighten system %s: Failed to allocate system solution space.", hash);
    }
    else
        m_UpdateManager->EnqueueSetSolutionSpace(GuidFromHash(guid), output.m_Space);
    m_SystemOutputs[guid] = output;
}

void EnlightenRuntimeManager::RegisterLoaded()
{
    if (m_UpdateManager == nullptr)
        return;
    std::vector<Hash128> loaded;
    for (const GIHashKey& key : m_Data.GetLoadedSystems())
        loaded.push_back(key.m_Key);
    SyncSystems(loaded, true);
    loaded.clear();
    for (const GIHashKey& key : m_Data.GetLoadedProbeSets())
        loaded.push_back(key.m_Key);
    SyncProbeSets(loaded, true);
}

void EnlightenRuntimeManager::SyncProbeSets(std::span<const Hash128> wanted, bool unload)
{
    GIHashSet<GIHashKey> wantedSet(kMemTempAlloc);
    for (const Hash128& hash : wanted)
        wantedSet.Insert({hash});
    if (wantedSet.GetContentHash() == m_RegisteredProbeSets.GetContentHash())
        return;

    std::vector<GIHashKeyGuid> removed;
    std::vector<Hash128> added;
    DiffSortedSets(
        m_RegisteredProbeSets, wantedSet, [&](const GIHashKeyGuid& entry) { removed.push_back(entry); },
        [&](const GIHashKey& entry) { added.push_back(entry.m_Key); });

    std::vector<Enlighten::BaseProbeSet*> destroyed;
    for (const GIHashKeyGuid& entry : removed)
    {
        m_UpdateManager->EnqueueRemoveProbeSet(GuidFromHash(entry.m_Guid));
        const auto found = m_ProbeSetsByGuid.find(entry.m_Guid);
        if (found != m_ProbeSetsByGuid.end())
        {
            destroyed.push_back(found->second);
            m_ProbeSetsByGuid.erase(found);
        }
        m_RegisteredProbeSets.Erase(entry.m_Key);
    }

    const LightProbes* probes = CurrentLightProbes();
    bool changed = !removed.empty();
    for (const Hash128& hash : added)
    {
        const GIProbeSetData* data = m_Data.FindProbeSet(hash);
        if (data == nullptr || data->m_Core == nullptr || data->m_Positions == nullptr)
        {
            ReportSystemError("Error adding Enlighten probeset %s: Data not available.", hash);
            continue;
        }
        const int32_t first = probes != nullptr ? probes->FindProbeSetOffset(hash) : -1;
        if (first < 0)
            continue;
        // The set's probes must lie inside the output: the offset and the count come from files.
        const size_t count = data->m_Positions->size();
        if (!ProbeRangeFits(size_t(first), count, m_ProbeOutput.coefficients.size()))
        {
            ReportSystemError("Error adding Enlighten probe set: Failed to allocate probe set %s.", hash);
            continue;
        }
        std::vector<float> positions;
        positions.reserve(count * 3);
        for (const ProbeSetPosition& position : *data->m_Positions)
            positions.insert(positions.end(), {position.x, position.y, position.z});
        Hash128 guid;
        std::memcpy(guid.bytes, data->m_Core->GetGuid(), sizeof(guid.bytes));
        float* output = count > 0 ? m_ProbeOutput.coefficients[size_t(first)].sh : nullptr;
        Enlighten::BaseProbeSet* probeSet =
            m_UpdateManager->CreateProbeSet(GuidFromHash(guid), std::move(positions), output);
        if (probeSet == nullptr)
        {
            ReportSystemError("Error adding Enlighten probe set: Failed to allocate probe set %s.", hash);
            continue;
        }
        m_UpdateManager->EnqueueAddProbeSet(probeSet);
        EnqueueSetProbeSetGuidParameter(*m_UpdateManager, probeSet->GetGuid(), &SetProbeSetEnvironmentGuid,
                                        kEnvironmentGuid);
        m_ProbeSetsByGuid.emplace(guid, probeSet);
        m_RegisteredProbeSets.Insert({hash, guid});
        changed = true;
    }
    if (changed)
        m_UpdateManager->EnqueueSetUpdateCounters(-1);

    for (size_t i = 0; i < removed.size(); ++i)
    {
        m_UpdateManager->FlushCommands();
        if (unload)
            m_Data.UnloadProbeSet(removed[i].m_Key);
    }
    for (Enlighten::BaseProbeSet* probeSet : destroyed)
        Enlighten::MultithreadCpuUpdateManager::DestroyProbeSet(probeSet);
}
