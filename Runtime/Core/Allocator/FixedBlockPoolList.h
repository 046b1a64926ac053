#pragma once
#include <vector>

#include "Runtime/Core/Containers/LabelledStlAllocator.h"

class FixedBlockPool;

// The pools that live for the whole run. The init/clean-up registry creates the global list at order 0
// and, at clean-up, destroys every pool in it and frees it under kMemPoolAlloc: register only pools
// allocated under that label. Main thread only, like the registry.
class FixedBlockPoolList
{
public:
    constexpr FixedBlockPoolList() = default;
    FixedBlockPoolList(const FixedBlockPoolList&) = delete;
    FixedBlockPoolList& operator=(const FixedBlockPoolList&) = delete;

    static FixedBlockPoolList& Global();

    // A pool registered before the list's initialise function ran creates the list itself.
    void Register(FixedBlockPool* pool);
    size_t GetCount() const { return m_Pools != nullptr ? m_Pools->size() : 0; }

    // The registry's functions; the user data is the list.
    static void Initialize(void* list);
    static void Cleanup(void* list);

private:
    using PoolVector = std::vector<FixedBlockPool*, LabelledStlAllocator<FixedBlockPool*, kMemPoolAlloc>>;

    void CreateVector();

    PoolVector* m_Pools = nullptr;
};
