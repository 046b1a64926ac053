#pragma once
#include <map>
#include <span>

#include "Platform/Enlighten/MaterialBuffers.h"
#include "Runtime/GI/Enlighten/GIBlobReaders.h"
#include "Runtime/GI/GIHash.h"
#include "Runtime/GI/GIHashSet.h"

// One radiosity system's precomputed data, blob by blob; a member is null until its blob was read.
struct GISystemData
{
    Enlighten::InputWorkspace* m_InputWorkspace = nullptr;
    void* m_Visibility = nullptr;
    Enlighten::RadSystemCore* m_Core = nullptr;
    Enlighten::ClusterAlbedoWorkspaceMaterialData* m_MaterialData = nullptr;
    Geo::GeoRGBXTexture* m_RGBXTexture = nullptr;
    TexelIdMap* m_TexelIds = nullptr;
    // The working buffers, made by AllocateWorkingBuffers: the captured textures of the solver's albedo
    // texture size (4 bytes a texel) and the kit's buffers made from them.
    uint8_t* m_AlbedoTextureData = nullptr;
    uint8_t* m_EmissiveTextureData = nullptr;
    Enlighten::DynamicMaterialWorkspace* m_DynamicMaterialWorkspace = nullptr;
    Enlighten::AlbedoBuffer* m_AlbedoBuffer = nullptr;
    Enlighten::EmissiveBuffer* m_EmissiveBuffer = nullptr;

    bool HasWorkingBuffers() const
    {
        return m_AlbedoTextureData != nullptr && m_EmissiveTextureData != nullptr &&
               m_DynamicMaterialWorkspace != nullptr && m_AlbedoBuffer != nullptr && m_EmissiveBuffer != nullptr;
    }
};

// Makes the five working buffers anew (freeing any there were) from the core, the material data and the
// input workspace; false, with those that could be made, when one is missing or an allocation fails.
bool AllocateWorkingBuffers(GISystemData& data);

struct GIProbeSetData
{
    Enlighten::RadProbeSetCore* m_Core = nullptr;
    ProbeSetPositions* m_Positions = nullptr;
};

// The precomputed data of the systems and probe sets the current scenes use, loaded from a scene's GI
// data folder and kept by hash. A system or probe set whose data is complete is first newly loaded,
// then loaded once folded. Freeing data the solver may read is the caller's to order after a flush.
// Main thread.
class GIDataStore
{
public:
    GIDataStore() = default;
    ~GIDataStore();
    GIDataStore(const GIDataStore&) = delete;
    GIDataStore& operator=(const GIDataStore&) = delete;

    // Loads every wanted system that has no record yet; false when any failed (each reported as
    // "Failed loading Enlighten system data for hash: 0x…"). A system without its core, RGBX texture or
    // texel map is not newly loaded; what was read stays in its record.
    bool LoadSystemsData(const EngineString& path, std::span<const Hash128> wanted);
    // The same for probe sets (core, then positions), silently.
    bool LoadProbeSetsData(const EngineString& path, std::span<const Hash128> wanted);
    // The newly loaded join the loaded.
    void FoldNewlyLoaded();
    // Unloads the loaded systems and probe sets that are not wanted.
    void UnloadUnwanted(std::span<const Hash128> wantedSystems, std::span<const Hash128> wantedProbeSets);
    // Frees the record and forgets the hash.
    void UnloadSystem(const Hash128& hash);
    void UnloadProbeSet(const Hash128& hash);

    // Null without a record.
    const GISystemData* FindSystem(const Hash128& hash) const;
    GISystemData* FindSystem(const Hash128& hash);
    const GIProbeSetData* FindProbeSet(const Hash128& hash) const;
    GIHashSet<GIHashKey>& GetLoadedSystems() { return m_LoadedSystems; }
    GIHashSet<GIHashKey>& GetNewlyLoadedSystems() { return m_NewlyLoadedSystems; }
    GIHashSet<GIHashKey>& GetLoadedProbeSets() { return m_LoadedProbeSets; }
    GIHashSet<GIHashKey>& GetNewlyLoadedProbeSets() { return m_NewlyLoadedProbeSets; }

    struct HashOrder
    {
        bool operator()(const Hash128& a, const Hash128& b) const { return HashLess(a, b); }
    };

private:
    GIHashSet<GIHashKey> m_LoadedSystems;
    GIHashSet<GIHashKey> m_NewlyLoadedSystems;
    std::map<Hash128, GISystemData, HashOrder> m_Systems;
    GIHashSet<GIHashKey> m_LoadedProbeSets;
    GIHashSet<GIHashKey> m_NewlyLoadedProbeSets;
    std::map<Hash128, GIProbeSetData, HashOrder> m_ProbeSets;
};
