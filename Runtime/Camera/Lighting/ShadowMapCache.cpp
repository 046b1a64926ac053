#include "Runtime/Camera/Lighting/ShadowMapCache.h"

#include "Runtime/Graphics/TemporaryRenderTexturePool.h"

namespace
{
void GiveBack(RenderTexture* texture)
{
    if (TemporaryRenderTexturePool* pool = TemporaryRenderTexturePoolInstance(); pool != nullptr && texture != nullptr)
        pool->Release(texture);
}
} // namespace

const CachedShadowMap* ShadowMapCache::Find(int32_t lightInstanceID) const
{
    const auto found = m_Entries.find(lightInstanceID);
    return found != m_Entries.end() ? &found->second : nullptr;
}

void ShadowMapCache::Insert(int32_t lightInstanceID, const CachedShadowMap& entry)
{
    if (!m_Entries.emplace(lightInstanceID, entry).second)
        GiveBack(entry.shadowMap);
}

void ShadowMapCache::Clear()
{
    for (auto& [id, entry] : m_Entries)
        GiveBack(entry.shadowMap);
    m_Entries.clear();
}
