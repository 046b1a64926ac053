#include "Runtime/GfxDevice/VertexDeclarationCache.h"

VertexDeclaration* VertexDeclarationCache::GetVertexDeclaration(const VertexDeclarationKey& key)
{
    const auto stable = m_Stable.find(key);
    if (stable != m_Stable.end())
        return stable->second;

    ScopedMutexLock lock(m_Mutex);
    const auto pending = m_Pending.find(key);
    if (pending != m_Pending.end())
        return pending->second;
    VertexDeclaration* declaration = CreateVertexDeclaration(key);
    m_Pending.emplace(key, declaration);
    return declaration;
}

void VertexDeclarationCache::MergePendingDeclarations()
{
    // A layout enters the pending map only after missing the stable one, so no key is in both.
    m_Stable.merge(m_Pending);
    m_Pending.clear();
}

void VertexDeclarationCache::ReleaseAllDeclarations()
{
    MergePendingDeclarations();
    for (const auto& [key, declaration] : m_Stable)
        DestroyVertexDeclaration(declaration);
    m_Stable.clear();
}
