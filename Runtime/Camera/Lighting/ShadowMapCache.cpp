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
    if (m_Entries.find(lightInstanceID) != m_Entries.end())
    {
        GiveBack(entry.shadowMap);
        return;
    }
    if (m_SpareNodes.empty())
    {
        m_Entries.emplace(lightInstanceID, entry);
        return;
    }
    EntryMap::node_type node = std::move(m_SpareNodes.back());
    m_SpareNodes.pop_back();
    node.key() = lightInstanceID;
    node.mapped() = entry;
    m_Entries.insert(std::move(node));
}

void ShadowMapCache::Clear()
{
    for (auto& [id, entry] : m_Entries)
        GiveBack(entry.shadowMap);
    while (!m_Entries.empty())
        m_SpareNodes.push_back(m_Entries.extract(m_Entries.begin()));
}
