#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Containers/LabelledStlAllocator.h"
#include "Runtime/Core/Math/Matrix4x4.h"

class RenderTexture;

// A light's shadow map as rendered during one camera render, with what sampling it needs.
struct CachedShadowMap
{
    static constexpr int kMaxCascades = 4;

    RenderTexture* shadowMap = nullptr;
    Matrix4x4f worldToShadow[kMaxCascades];
    float splitDistances[kMaxCascades + 1] = {};
    // Centre and squared radius of each cascade.
    float splitSpheres[kMaxCascades][4] = {};
    int32_t cascadeCount = 0;
};

// Per camera, the shadow maps its render already drew, by light instance id, so later passes of the
// same render reuse them. The cache owns the textures until Clear gives them back to the temporary
// render-texture pool. Main thread.
class ShadowMapCache
{
public:
    ShadowMapCache() = default;
    ShadowMapCache(const ShadowMapCache&) = delete;
    ShadowMapCache& operator=(const ShadowMapCache&) = delete;
    ~ShadowMapCache() { Clear(); }

    const CachedShadowMap* Find(int32_t lightInstanceID) const;
    // The first entry of a light is kept; a later one's texture goes back to the pool so it is not lost.
    void Insert(int32_t lightInstanceID, const CachedShadowMap& entry);
    // Gives every cached texture back to the pool.
    void Clear();
    bool IsEmpty() const { return m_Entries.empty(); }

private:
    using EntryMap = std::map<int32_t, CachedShadowMap, std::less<int32_t>,
                              LabelledStlAllocator<std::pair<const int32_t, CachedShadowMap>, kMemShadow>>;

    EntryMap m_Entries;
    // The nodes of cleared entries, for the next render's: a camera that renders the same lights every
    // frame then allocates nothing for them.
    std::vector<EntryMap::node_type> m_SpareNodes;
};
