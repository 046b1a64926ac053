#include "Runtime/Animation/Director/PlayableHandlePool.h"

#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Jobs/AtomicStack.h"

namespace
{
PlayableHandleRecord* NewRecord(uint32_t version)
{
    void* memory = TESSALY_MALLOC_ALIGNED(kMemDirector, sizeof(PlayableHandleRecord), alignof(PlayableHandleRecord));
    PlayableHandleRecord* record = new (memory) PlayableHandleRecord;
    record->link = nullptr;
    record->version = version;
    return record;
}
} // namespace

PlayableHandlePool::PlayableHandlePool() : m_Free(AtomicStack::Create())
{
    for (uint32_t i = 0; i < kInitialRecordCount; ++i)
        m_Free->Push(NewRecord(kInitialVersion));
}

PlayableHandlePool::~PlayableHandlePool()
{
    while (AtomicNode* node = m_Free->Pop())
        TESSALY_FREE(kMemDirector, node);
    AtomicStack::Destroy(m_Free);
}

PlayableHandleRecord* PlayableHandlePool::Take(Playable* node)
{
    AtomicNode* free = m_Free->Pop();
    PlayableHandleRecord* record =
        free != nullptr ? static_cast<PlayableHandleRecord*>(free) : NewRecord(kPlayableHandleNullVersion);
    record->node = node;
    return record;
}

void PlayableHandlePool::Return(PlayableHandleRecord* record)
{
    ++record->version;
    record->node = nullptr;
    m_Free->Push(record);
}
