#include "Runtime/Graphics/Renderer/EnlightenSceneMapping.h"

#include <algorithm>

#include "Runtime/Graphics/Renderer/BaseRenderer.h"

namespace
{
template <class T> void EraseRange(dynamic_array<T>& array, size_t first, size_t last)
{
    std::copy(array.begin() + last, array.end(), array.begin() + first);
    array.resize(array.size() - (last - first));
}

// Appends other's elements; the caller has made the room.
template <class T> size_t AppendAll(dynamic_array<T>& array, const dynamic_array<T>& other)
{
    const size_t start = array.size();
    array.resize(start + other.size());
    std::copy(other.begin(), other.end(), array.begin() + start);
    return start;
}

template <class T> bool MakeRoom(dynamic_array<T>& array, size_t added)
{
    const size_t needed = array.size() + added;
    return needed <= array.capacity() || array.reserve(std::max(array.capacity() * 2, needed));
}
} // namespace

const EnlightenSystemInformation* EnlightenSceneMapping::SystemAt(int64_t index) const
{
    return index >= 0 && static_cast<uint64_t>(index) < m_Systems.size() ? &m_Systems[size_t(index)] : nullptr;
}

const EnlightenRendererInformation* EnlightenSceneMapping::RendererAt(int64_t index) const
{
    return index >= 0 && static_cast<uint64_t>(index) < m_Renderers.size() ? &m_Renderers[size_t(index)] : nullptr;
}

const EnlightenRendererInformation* EnlightenSceneMapping::GetSystemFirstRenderer(int systemIndex) const
{
    const EnlightenSystemInformation* system = SystemAt(systemIndex);
    return system != nullptr ? RendererAt(system->rendererIndex) : nullptr;
}

uint32_t EnlightenSceneMapping::GetSystemRendererCount(int systemIndex) const
{
    const EnlightenSystemInformation* system = SystemAt(systemIndex);
    return system != nullptr ? system->rendererSize : 0;
}

const EnlightenRendererInformation* EnlightenSceneMapping::FindRenderer(int32_t instanceID) const
{
    const auto found =
        std::lower_bound(m_RendererIndex.begin(), m_RendererIndex.end(), instanceID,
                         [](const std::pair<int32_t, uint32_t>& entry, int32_t id) { return entry.first < id; });
    if (found == m_RendererIndex.end() || found->first != instanceID)
        return nullptr;
    return RendererAt(found->second);
}

Hash128 EnlightenSceneMapping::GetRendererInputSystemHash(int32_t instanceID) const
{
    const EnlightenRendererInformation* renderer = FindRenderer(instanceID);
    const EnlightenSystemInformation* system = renderer != nullptr ? SystemAt(renderer->systemId) : nullptr;
    return system != nullptr ? system->inputSystemHash : Hash128{};
}

void EnlightenSceneMapping::GetRadiositySystemHashes(std::vector<Hash128>& hashes) const
{
    hashes.resize(m_Systems.size());
    for (size_t i = 0; i < m_Systems.size(); ++i)
        hashes[i] = m_Systems[i].radiositySystemHash;
}

void EnlightenSceneMapping::GetProbesetHashes(std::vector<Hash128>& hashes) const
{
    hashes.assign(m_Probesets.begin(), m_Probesets.end());
}

int EnlightenSceneMapping::FindSystemIndex(const Hash128& inputSystemHash) const
{
    for (size_t i = 0; i < m_Systems.size(); ++i)
    {
        if (m_Systems[i].inputSystemHash == inputSystemHash)
            return static_cast<int>(i);
    }
    return -1;
}

const EnlightenSystemInformation* EnlightenSceneMapping::FindSystem(const Hash128& inputSystemHash) const
{
    return SystemAt(FindSystemIndex(inputSystemHash));
}

const EnlightenSystemAtlasInformation*
EnlightenSceneMapping::GetSystemAtlas(const EnlightenSystemInformation* system) const
{
    if (system == nullptr || system->atlasIndex < 0 || size_t(system->atlasIndex) >= m_SystemAtlases.size())
        return nullptr;
    return &m_SystemAtlases[size_t(system->atlasIndex)];
}

const EnlightenSystemAtlasInformation* EnlightenSceneMapping::FindSystemAtlas(const Hash128& inputSystemHash) const
{
    return GetSystemAtlas(FindSystem(inputSystemHash));
}

const EnlightenRendererInformation*
EnlightenSceneMapping::TerrainRenderer(const EnlightenTerrainChunksInformation& terrain) const
{
    return GetSystemFirstRenderer(terrain.firstSystemId);
}

bool EnlightenSceneMapping::FindTerrainChunks(int32_t instanceID, int& firstSystem, int& chunksX, int& chunksY) const
{
    for (const EnlightenTerrainChunksInformation& terrain : m_TerrainChunks)
    {
        const EnlightenRendererInformation* renderer = TerrainRenderer(terrain);
        if (renderer != nullptr && renderer->instanceID == instanceID)
        {
            firstSystem = terrain.firstSystemId;
            chunksX = terrain.numChunksInX;
            chunksY = terrain.numChunksInY;
            return true;
        }
    }
    return false;
}

bool EnlightenSceneMapping::GetTerrainChunkCounts(int& chunksX, int& chunksY, const Hash128& inputSystemHash) const
{
    for (const EnlightenTerrainChunksInformation& terrain : m_TerrainChunks)
    {
        const EnlightenSystemInformation* system = SystemAt(terrain.firstSystemId);
        if (system != nullptr && system->inputSystemHash == inputSystemHash)
        {
            chunksX = terrain.numChunksInX;
            chunksY = terrain.numChunksInY;
            return true;
        }
    }
    return false;
}

bool EnlightenSceneMapping::GetTerrainChunkScaleOffset(Vector4f& scaleOffset, int32_t instanceID,
                                                       const Hash128& inputSystemHash) const
{
    for (const EnlightenTerrainChunksInformation& terrain : m_TerrainChunks)
    {
        const EnlightenRendererInformation* renderer = TerrainRenderer(terrain);
        if (renderer == nullptr || renderer->instanceID != instanceID || terrain.numChunksInX <= 0 ||
            terrain.numChunksInY <= 0)
            continue;
        const int64_t chunks = int64_t(terrain.numChunksInX) * terrain.numChunksInY;
        for (int64_t j = 0; j < chunks; ++j)
        {
            const EnlightenSystemInformation* system = SystemAt(terrain.firstSystemId + j);
            if (system == nullptr)
                break;
            if (!(system->inputSystemHash == inputSystemHash))
                continue;
            const float x = float(terrain.numChunksInX);
            const float y = float(terrain.numChunksInY);
            scaleOffset =
                Vector4f(1.0f / x, 1.0f / y, float(j % terrain.numChunksInX) / x, float(j / terrain.numChunksInX) / y);
            return true;
        }
    }
    return false;
}

int EnlightenSceneMapping::FindSceneRange(int32_t sceneHandle) const
{
    return FindSceneRange(m_SceneRanges, sceneHandle);
}

int EnlightenSceneMapping::FindSceneRange(const dynamic_array<EnlightenSceneRange>& ranges, int32_t sceneHandle)
{
    for (size_t i = 0; i < ranges.size(); ++i)
    {
        if (ranges[i].sceneHandle == sceneHandle)
            return static_cast<int>(i);
    }
    return -1;
}

bool EnlightenSceneMapping::ResetSceneRanges(int32_t sceneHandle)
{
    m_SceneRanges.clear();
    if (m_Systems.empty())
        return true;
    return AddSceneRange(m_SceneRanges, sceneHandle, 0, static_cast<int32_t>(m_Systems.size()));
}

bool EnlightenSceneMapping::AddSceneRange(dynamic_array<EnlightenSceneRange>& ranges, int32_t sceneHandle,
                                          int32_t firstSystem, int32_t systemCount)
{
    EnlightenSceneRange range;
    range.sceneHandle = sceneHandle;
    range.firstSystem = firstSystem;
    range.systemCount = systemCount;
    return ranges.push_back(range);
}

bool EnlightenSceneMapping::AppendScene(int32_t sceneHandle, const EnlightenSceneMapping& other)
{
    if (!MakeRoom(m_SceneRanges, 1) || !MakeRoom(m_Renderers, other.m_Renderers.size()) ||
        !MakeRoom(m_Systems, other.m_Systems.size()) || !MakeRoom(m_SystemAtlases, other.m_SystemAtlases.size()) ||
        !MakeRoom(m_TerrainChunks, other.m_TerrainChunks.size()))
        return false;
    const int32_t rendererBase = static_cast<int32_t>(m_Renderers.size());
    const int32_t systemBase = static_cast<int32_t>(m_Systems.size());
    const int32_t atlasBase = static_cast<int32_t>(m_SystemAtlases.size());
    AddSceneRange(m_SceneRanges, sceneHandle, systemBase, static_cast<int32_t>(other.m_Systems.size()));

    for (size_t i = AppendAll(m_Renderers, other.m_Renderers); i < m_Renderers.size(); ++i)
        m_Renderers[i].systemId += systemBase;
    for (size_t i = AppendAll(m_Systems, other.m_Systems); i < m_Systems.size(); ++i)
    {
        m_Systems[i].rendererIndex += static_cast<uint32_t>(rendererBase);
        m_Systems[i].atlasIndex += atlasBase;
    }
    for (size_t i = AppendAll(m_SystemAtlases, other.m_SystemAtlases); i < m_SystemAtlases.size(); ++i)
        m_SystemAtlases[i].firstSystemId += systemBase;
    for (size_t i = AppendAll(m_TerrainChunks, other.m_TerrainChunks); i < m_TerrainChunks.size(); ++i)
        m_TerrainChunks[i].firstSystemId += systemBase;
    RebuildRendererIndex();
    return true;
}

int64_t EnlightenSceneMapping::RemoveScene(int rangeIndex)
{
    if (rangeIndex < 0 || size_t(rangeIndex) >= m_SceneRanges.size())
        return -1;
    const bool wasLast = size_t(rangeIndex) + 1 == m_SceneRanges.size();
    const EnlightenSceneRange range = m_SceneRanges[size_t(rangeIndex)];
    // Only the systems that are there are removed: a range read from a file may overrun them.
    const int64_t first = std::clamp<int64_t>(range.firstSystem, 0, int64_t(m_Systems.size()));
    const int64_t last =
        std::clamp<int64_t>(int64_t(range.firstSystem) + range.systemCount, first, int64_t(m_Systems.size()));
    const int32_t count = static_cast<int32_t>(last - first);
    EraseRange(m_SceneRanges, size_t(rangeIndex), size_t(rangeIndex) + 1);
    if (count == 0)
        return wasLast ? -1 : 0;

    const size_t rendererFirst = std::min<size_t>(m_Systems[size_t(first)].rendererIndex, m_Renderers.size());
    const EnlightenSystemInformation& lastSystem = m_Systems[size_t(last - 1)];
    const size_t rendererLast = std::clamp<size_t>(size_t(lastSystem.rendererIndex) + lastSystem.rendererSize,
                                                   rendererFirst, m_Renderers.size());
    const uint32_t rendererCount = static_cast<uint32_t>(rendererLast - rendererFirst);

    int32_t atlasFirst = INT32_MAX;
    int32_t atlasLast = 0;
    for (int64_t s = first; s < last; ++s)
    {
        const int32_t atlas = m_Systems[size_t(s)].atlasIndex;
        if (atlas < 0 || size_t(atlas) >= m_SystemAtlases.size())
            continue;
        atlasFirst = std::min(atlasFirst, atlas);
        atlasLast = std::max(atlasLast, atlas + 1);
    }
    if (atlasFirst == INT32_MAX)
        atlasFirst = atlasLast = 0;
    const int32_t atlasCount = atlasLast - atlasFirst;

    EraseRange(m_Renderers, rendererFirst, rendererLast);
    EraseRange(m_Systems, size_t(first), size_t(last));
    EraseRange(m_SystemAtlases, size_t(atlasFirst), size_t(atlasLast));

    for (size_t i = rendererFirst; i < m_Renderers.size(); ++i)
        m_Renderers[i].systemId -= count;
    for (size_t i = size_t(first); i < m_Systems.size(); ++i)
    {
        m_Systems[i].rendererIndex -= rendererCount;
        m_Systems[i].atlasIndex -= atlasCount;
    }
    for (size_t i = size_t(rangeIndex); i < m_SceneRanges.size(); ++i)
        m_SceneRanges[i].firstSystem -= count;
    for (size_t i = size_t(atlasFirst); i < m_SystemAtlases.size(); ++i)
        m_SystemAtlases[i].firstSystemId -= count;
    size_t kept = 0;
    for (size_t i = 0; i < m_TerrainChunks.size(); ++i)
    {
        EnlightenTerrainChunksInformation terrain = m_TerrainChunks[i];
        if (terrain.firstSystemId >= first && terrain.firstSystemId < last)
            continue;
        if (terrain.firstSystemId >= last)
            terrain.firstSystemId -= count;
        m_TerrainChunks[kept++] = terrain;
    }
    m_TerrainChunks.resize(kept);
    RebuildRendererIndex();

    if (wasLast)
        return -1;
    return static_cast<int64_t>((uint64_t(uint32_t(-atlasCount)) << 32) | uint32_t(atlasLast));
}

void EnlightenSceneMapping::RebuildRendererIndex()
{
    m_RendererIndex.clear();
    m_RendererIndex.reserve(m_Renderers.size());
    for (size_t i = 0; i < m_Renderers.size(); ++i)
        m_RendererIndex.emplace_back(m_Renderers[i].instanceID, static_cast<uint32_t>(i));
    std::stable_sort(m_RendererIndex.begin(), m_RendererIndex.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    m_RendererIndex.erase(std::unique(m_RendererIndex.begin(), m_RendererIndex.end(),
                                      [](const auto& a, const auto& b) { return a.first == b.first; }),
                          m_RendererIndex.end());
}

Vector4f GetRendererDynamicLightmapST(const BaseRenderer* renderer, const EnlightenRendererInformation& information)
{
    Vector4f st = information.dynamicLightmapSTInSystem;
    if (renderer == nullptr || !renderer->HasAdditionalVertexStreams())
        return st;
    const Vector4f& own = renderer->m_RendererData.dynamicLightmapST;
    if (own.x != 0.0f)
    {
        st.x /= own.x;
        st.z -= own.z * st.x;
    }
    if (own.y != 0.0f)
    {
        st.y /= own.y;
        st.w -= own.w * st.y;
    }
    return st;
}
