#include "Runtime/GI/Enlighten/GIDataStore.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Platform/Enlighten/GeoMemory.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Files/HexText.h"

namespace
{
void FreeWorkingBuffers(GISystemData& data)
{
    TESSALY_FREE(kMemGI, data.m_AlbedoTextureData);
    TESSALY_FREE(kMemGI, data.m_EmissiveTextureData);
    Geo::AlignedFree(data.m_DynamicMaterialWorkspace);
    Geo::AlignedFree(data.m_AlbedoBuffer);
    Geo::AlignedFree(data.m_EmissiveBuffer);
    data.m_AlbedoTextureData = data.m_EmissiveTextureData = nullptr;
    data.m_DynamicMaterialWorkspace = nullptr;
    data.m_AlbedoBuffer = data.m_EmissiveBuffer = nullptr;
}

void FreeSystemData(GISystemData& data)
{
    if (data.m_InputWorkspace != nullptr)
        data.m_InputWorkspace->Release();
    if (data.m_Core != nullptr)
        data.m_Core->Release();
    if (data.m_MaterialData != nullptr)
        data.m_MaterialData->Release();
    Geo::AlignedFree(data.m_Visibility);
    if (data.m_RGBXTexture != nullptr)
        data.m_RGBXTexture->Release();
    FreeTexelIdMap(data.m_TexelIds);
    FreeWorkingBuffers(data);
    data = GISystemData();
}

void FreeProbeSetData(GIProbeSetData& data)
{
    if (data.m_Core != nullptr)
        data.m_Core->Release();
    FreeProbeSetPositions(data.m_Positions);
    data = GIProbeSetData();
}

bool Contains(std::span<const Hash128> hashes, const Hash128& hash)
{
    return std::find(hashes.begin(), hashes.end(), hash) != hashes.end();
}

void Fold(GIHashSet<GIHashKey>& into, GIHashSet<GIHashKey>& from)
{
    for (const GIHashKey& key : from)
        into.Insert(key);
    from.Clear();
}
} // namespace

GIDataStore::~GIDataStore()
{
    for (auto& [hash, data] : m_Systems)
        FreeSystemData(data);
    for (auto& [hash, data] : m_ProbeSets)
        FreeProbeSetData(data);
}

bool GIDataStore::LoadSystemsData(const EngineString& path, std::span<const Hash128> wanted)
{
    bool allLoaded = true;
    for (const Hash128& hash : wanted)
    {
        if (m_Systems.count(hash) != 0)
            continue;
        GISystemData* data = &m_Systems[hash];
        bool loaded = LoadGIInputWorkspace(data->m_InputWorkspace, path, hash, kGIDefaultPlatform);
        loaded = LoadGIVisibilityData(data->m_Visibility, path, hash) && loaded;
        if (LoadGIRadSystemCore(data->m_Core, path, hash, kGIDefaultPlatform))
        {
            if (LoadGIRGBXTexture(data->m_RGBXTexture, path, hash) && LoadGITexelIdMap(data->m_TexelIds, path, hash))
                m_NewlyLoadedSystems.Insert({hash});
            else
            {
                UnloadSystem(hash);
                data = &m_Systems[hash];
                loaded = false;
            }
        }
        else
            loaded = false;
        loaded = LoadGIMaterialData(data->m_MaterialData, path, hash) && loaded;
        if (!loaded)
        {
            const std::string message = FormatToString("Failed loading Enlighten system data for hash: 0x%s",
                                                       FormatHash128Hex(hash.bytes).c_str());
            ErrorString(message.c_str());
            allLoaded = false;
        }
    }
    return allLoaded;
}

bool GIDataStore::LoadProbeSetsData(const EngineString& path, std::span<const Hash128> wanted)
{
    bool allLoaded = true;
    for (const Hash128& hash : wanted)
    {
        if (m_ProbeSets.count(hash) != 0)
            continue;
        GIProbeSetData& data = m_ProbeSets[hash];
        if (!LoadGIRadProbeSetCore(data.m_Core, path, hash, kGIDefaultPlatform))
            allLoaded = false;
        else if (!LoadGIProbeSetPositions(data.m_Positions, path, hash))
        {
            UnloadProbeSet(hash);
            allLoaded = false;
        }
        else
            m_NewlyLoadedProbeSets.Insert({hash});
    }
    return allLoaded;
}

void GIDataStore::FoldNewlyLoaded()
{
    Fold(m_LoadedSystems, m_NewlyLoadedSystems);
    Fold(m_LoadedProbeSets, m_NewlyLoadedProbeSets);
}

void GIDataStore::UnloadUnwanted(std::span<const Hash128> wantedSystems, std::span<const Hash128> wantedProbeSets)
{
    std::vector<Hash128> unwanted;
    for (const GIHashKey& key : m_LoadedSystems)
        if (!Contains(wantedSystems, key.m_Key))
            unwanted.push_back(key.m_Key);
    for (const Hash128& hash : unwanted)
        UnloadSystem(hash);
    unwanted.clear();
    for (const GIHashKey& key : m_LoadedProbeSets)
        if (!Contains(wantedProbeSets, key.m_Key))
            unwanted.push_back(key.m_Key);
    for (const Hash128& hash : unwanted)
        UnloadProbeSet(hash);
}

void GIDataStore::UnloadSystem(const Hash128& hash)
{
    const auto found = m_Systems.find(hash);
    if (found != m_Systems.end())
    {
        FreeSystemData(found->second);
        m_Systems.erase(found);
    }
    m_LoadedSystems.Erase(hash);
    m_NewlyLoadedSystems.Erase(hash);
}

void GIDataStore::UnloadProbeSet(const Hash128& hash)
{
    const auto found = m_ProbeSets.find(hash);
    if (found != m_ProbeSets.end())
    {
        FreeProbeSetData(found->second);
        m_ProbeSets.erase(found);
    }
    m_LoadedProbeSets.Erase(hash);
    m_NewlyLoadedProbeSets.Erase(hash);
}

GISystemData* GIDataStore::FindSystem(const Hash128& hash)
{
    const auto found = m_Systems.find(hash);
    return found != m_Systems.end() ? &found->second : nullptr;
}

bool AllocateWorkingBuffers(GISystemData& data)
{
    int32_t width = 0, height = 0;
    if (data.m_Core == nullptr || data.m_MaterialData == nullptr || data.m_InputWorkspace == nullptr ||
        !Enlighten::GetTextureSize(*data.m_Core, Enlighten::kTextureKindAlbedo, width, height))
        return false;
    FreeWorkingBuffers(data);
    const Enlighten::InputWorkspace& workspace = *data.m_InputWorkspace;
    if (void* memory = Geo::AlignedMalloc(Enlighten::CalcDynamicMaterialWorkspaceSize(workspace), 16))
        data.m_DynamicMaterialWorkspace = Enlighten::CreateDynamicMaterialWorkspace(memory, workspace);
    if (void* memory = Geo::AlignedMalloc(Enlighten::CalcColourBufferSize(workspace), 16))
        data.m_AlbedoBuffer = Enlighten::CreateColourBuffer(memory, workspace);
    if (void* memory = Geo::AlignedMalloc(Enlighten::CalcColourBufferSize(workspace), 16))
        data.m_EmissiveBuffer = Enlighten::CreateColourBuffer(memory, workspace);
    // At least one byte, so that a system of no texels still has its buffers.
    const size_t bytes = std::max<size_t>(1, size_t(width) * size_t(height) * 4);
    for (uint8_t** texture : {&data.m_AlbedoTextureData, &data.m_EmissiveTextureData})
    {
        *texture = static_cast<uint8_t*>(TESSALY_MALLOC_ALIGNED(kMemGI, bytes, 16));
        if (*texture != nullptr)
            std::memset(*texture, 0, bytes);
    }
    return data.HasWorkingBuffers();
}

const GISystemData* GIDataStore::FindSystem(const Hash128& hash) const
{
    const auto found = m_Systems.find(hash);
    return found != m_Systems.end() ? &found->second : nullptr;
}

const GIProbeSetData* GIDataStore::FindProbeSet(const Hash128& hash) const
{
    const auto found = m_ProbeSets.find(hash);
    return found != m_ProbeSets.end() ? &found->second : nullptr;
}
