#include "Runtime/Core/Allocator/FixedBlockPoolList.h"

#include <new>

#include "Runtime/Core/Allocator/FixedBlockPool.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"

namespace fixedblockpoollistdetail
{
constinit FixedBlockPoolList s_GlobalPools;
InitCleanupRegistration s_Registration(FixedBlockPoolList::Initialize, FixedBlockPoolList::Cleanup, 0, &s_GlobalPools);
} // namespace fixedblockpoollistdetail

FixedBlockPoolList& FixedBlockPoolList::Global()
{
    return fixedblockpoollistdetail::s_GlobalPools;
}

void FixedBlockPoolList::CreateVector()
{
    if (m_Pools != nullptr)
        return;
    void* storage = AllocateWithLabel(sizeof(PoolVector), 16, kMemPoolAlloc, kAllocateOptionNone, __FILE__, __LINE__);
    if (storage != nullptr)
        m_Pools = new (storage) PoolVector();
}

void FixedBlockPoolList::Register(FixedBlockPool* pool)
{
    CreateVector();
    if (m_Pools != nullptr)
        m_Pools->push_back(pool);
}

void FixedBlockPoolList::Initialize(void* list)
{
    static_cast<FixedBlockPoolList*>(list)->CreateVector();
}

void FixedBlockPoolList::Cleanup(void* list)
{
    FixedBlockPoolList* self = static_cast<FixedBlockPoolList*>(list);
    if (self->m_Pools == nullptr)
        return;
    for (FixedBlockPool* pool : *self->m_Pools)
    {
        pool->~FixedBlockPool();
        FreeWithLabel(pool, kMemPoolAlloc);
    }
    self->m_Pools->~PoolVector();
    FreeWithLabel(self->m_Pools, kMemPoolAlloc);
    self->m_Pools = nullptr;
}
