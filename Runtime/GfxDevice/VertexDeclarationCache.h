#pragma once
#include <map>

#include "Runtime/GfxDevice/VertexDeclaration.h"

#include "Runtime/Core/Containers/LabelledStlAllocator.h"
#include "Runtime/Core/Threads/EngineMutex.h"

// One device declaration per distinct vertex layout, asked for from any thread. A look-up first searches
// the stable map without a lock; a miss searches and fills the pending map under the mutex. The owner
// merges the pending entries into the stable map at a point where no look-up runs, after which those
// layouts are found without locking. Each device derives its own cache and makes its declarations.
class VertexDeclarationCache
{
public:
    VertexDeclarationCache() = default;
    // Frees the map nodes only; subclasses release the declarations first.
    virtual ~VertexDeclarationCache() = default;
    VertexDeclarationCache(const VertexDeclarationCache&) = delete;
    VertexDeclarationCache& operator=(const VertexDeclarationCache&) = delete;

    // A failed creation (null) is cached like a success and not retried.
    virtual VertexDeclaration* GetVertexDeclaration(const VertexDeclarationKey& key);

    // Not locked: the caller guarantees that no look-up runs meanwhile.
    void MergePendingDeclarations();
    // Merges, destroys every declaration in key order and empties the cache; same rule as the merge.
    void ReleaseAllDeclarations();

    size_t StableCount() const { return m_Stable.size(); }
    size_t PendingCount() const { return m_Pending.size(); }

protected:
    // Runs under the cache mutex: it must not call back into this cache.
    virtual VertexDeclaration* CreateVertexDeclaration(const VertexDeclarationKey& key) = 0;
    // Null allowed.
    virtual void DestroyVertexDeclaration(VertexDeclaration* declaration) = 0;

private:
    using Map =
        std::map<VertexDeclarationKey, VertexDeclaration*, std::less<VertexDeclarationKey>,
                 LabelledStlAllocator<std::pair<const VertexDeclarationKey, VertexDeclaration*>, kMemVertexData>>;

    Map m_Stable;
    Map m_Pending;
    EngineMutex m_Mutex;
};
