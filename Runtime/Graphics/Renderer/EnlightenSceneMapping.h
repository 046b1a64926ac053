#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Transfer/Hash128.h"

class BaseRenderer;

struct EnlightenRendererInformation
{
    int32_t instanceID = 0;
    // Where the renderer lies in its system's realtime lightmap.
    Vector4f dynamicLightmapSTInSystem = Vector4f(1.0f, 1.0f, 0.0f, 0.0f);
    // Index into the systems.
    int32_t systemId = -1;
    Hash128 instanceHash;
};

struct EnlightenSystemInformation
{
    // The system's renderers are [rendererIndex, rendererIndex + rendererSize).
    uint32_t rendererIndex = 0;
    uint32_t rendererSize = 0;
    int32_t atlasIndex = 0;
    int32_t atlasOffsetX = 0;
    int32_t atlasOffsetY = 0;
    Hash128 inputSystemHash;
    Hash128 radiositySystemHash;
};

// The systems of one loaded scene; kept in memory only.
struct EnlightenSceneRange
{
    Hash128 zeroHash;
    int32_t sceneHandle = 0;
    int32_t firstSystem = 0;
    int32_t systemCount = 0;
};

struct EnlightenSystemAtlasInformation
{
    int32_t atlasSize = 0;
    Hash128 atlasHash;
    int32_t firstSystemId = 0;
};

// A terrain's chunks are the systems [firstSystemId, + numChunksInX x numChunksInY), x fastest.
struct EnlightenTerrainChunksInformation
{
    int32_t firstSystemId = 0;
    int32_t numChunksInX = 0;
    int32_t numChunksInY = 0;
};

// The table tying the loaded scenes' renderers to their realtime GI systems, atlases, probe sets and
// terrain chunks, merged and split as scenes load additively and unload. The indices it stores come from
// scene files, so every read checks them against the arrays and a bad one answers as no match.
// Main thread.
class EnlightenSceneMapping
{
public:
    dynamic_array<EnlightenRendererInformation> m_Renderers;
    dynamic_array<EnlightenSystemInformation> m_Systems;
    dynamic_array<Hash128> m_Probesets;
    dynamic_array<EnlightenSceneRange> m_SceneRanges;
    dynamic_array<EnlightenSystemAtlasInformation> m_SystemAtlases;
    dynamic_array<EnlightenTerrainChunksInformation> m_TerrainChunks;

    const EnlightenRendererInformation* GetSystemFirstRenderer(int systemIndex) const;
    uint32_t GetSystemRendererCount(int systemIndex) const;
    const EnlightenRendererInformation* FindRenderer(int32_t instanceID) const;
    // A zero hash when the renderer or its system is unknown.
    Hash128 GetRendererInputSystemHash(int32_t instanceID) const;
    void GetRadiositySystemHashes(std::vector<Hash128>& hashes) const;
    void GetProbesetHashes(std::vector<Hash128>& hashes) const;
    int FindSystemIndex(const Hash128& inputSystemHash) const;
    const EnlightenSystemInformation* FindSystem(const Hash128& inputSystemHash) const;
    const EnlightenSystemAtlasInformation* GetSystemAtlas(const EnlightenSystemInformation* system) const;
    const EnlightenSystemAtlasInformation* FindSystemAtlas(const Hash128& inputSystemHash) const;
    bool FindTerrainChunks(int32_t instanceID, int& firstSystem, int& chunksX, int& chunksY) const;
    bool GetTerrainChunkCounts(int& chunksX, int& chunksY, const Hash128& inputSystemHash) const;
    // The chunk's part of the terrain (1/x, 1/y, column/x, row/y); terrains without chunks answer false.
    bool GetTerrainChunkScaleOffset(Vector4f& scaleOffset, int32_t instanceID, const Hash128& inputSystemHash) const;
    int FindSceneRange(int32_t sceneHandle) const;
    static int FindSceneRange(const dynamic_array<EnlightenSceneRange>& ranges, int32_t sceneHandle);

    // One range over all systems for the scene, none without systems.
    bool ResetSceneRanges(int32_t sceneHandle);
    static bool AddSceneRange(dynamic_array<EnlightenSceneRange>& ranges, int32_t sceneHandle, int32_t firstSystem,
                              int32_t systemCount);
    // Adds the other mapping's scene behind this one's, its indices moved past this one's entries (probe
    // sets are not merged). False, with nothing changed, when the arrays could not grow.
    bool AppendScene(int32_t sceneHandle, const EnlightenSceneMapping& other);
    // Removes the scene's renderers, systems, atlases and terrains and closes the gaps. -1 when the range
    // was the last one; otherwise the shift for atlas indices stored elsewhere: low 32 bits the end of
    // the removed atlas block, high 32 bits minus its length. -1 too for an unknown range index.
    int64_t RemoveScene(int rangeIndex);
    void RebuildRendererIndex();

private:
    const EnlightenSystemInformation* SystemAt(int64_t index) const;
    const EnlightenRendererInformation* RendererAt(int64_t index) const;
    // The first renderer of the terrain entry's first system, when the stored indices hold.
    const EnlightenRendererInformation* TerrainRenderer(const EnlightenTerrainChunksInformation& terrain) const;

    // (renderer instance id, renderer index), sorted by id, one pair per id.
    std::vector<std::pair<int32_t, uint32_t>> m_RendererIndex;
};

// The renderer's realtime lightmap scale-offset; a renderer drawn with additional vertex streams has its
// own scale-offset taken out, except along an axis whose scale is zero.
Vector4f GetRendererDynamicLightmapST(const BaseRenderer* renderer, const EnlightenRendererInformation& information);
