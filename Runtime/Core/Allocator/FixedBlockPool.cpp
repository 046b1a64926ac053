#include "Runtime/Core/Allocator/FixedBlockPool.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"

namespace fixedblockpooldetail
{
// Block sizes need not be multiples of the pointer size, so links are copied, never dereferenced.
void* NextOf(const void* block)
{
    void* next;
    std::memcpy(&next, block, sizeof(next));
    return next;
}

void SetNext(void* block, void* next)
{
    std::memcpy(block, &next, sizeof(next));
}
} // namespace fixedblockpooldetail

FixedBlockPool::FixedBlockPool(uint32_t blockSize, uint32_t chunkSize, MemLabel label, int alignment)
    : m_BlockSize(std::max(blockSize, kMinBlockSize) & 0x7FFFFFFFu),
      m_ChunkSize(
          static_cast<uint32_t>((uint64_t(chunkSize) + kChunkGranularity - 1) / kChunkGranularity * kChunkGranularity)),
      m_BlocksPerChunk(m_BlockSize != 0 ? m_ChunkSize / m_BlockSize : 0), m_Chunks(label), m_Alignment(alignment),
      m_Label(label)
{
}

FixedBlockPool::~FixedBlockPool()
{
    for (void* chunk : m_Chunks)
        FreeWithLabel(chunk, m_Label);
}

void* FixedBlockPool::Allocate(uint32_t size)
{
    if (size > m_BlockSize)
    {
        const std::string message =
            FormatToString("requested larger amount than block size! requested: %d, blocksize: %d",
                           static_cast<int>(size), static_cast<int>(m_BlockSize));
        ErrorString(message.c_str());
        return nullptr;
    }
    if (m_FreeList == nullptr && !Grow())
        return nullptr;
    void* block = m_FreeList;
    m_FreeList = fixedblockpooldetail::NextOf(block);
    return block;
}

void FixedBlockPool::Deallocate(void* block)
{
    if (block == nullptr)
        return;
    fixedblockpooldetail::SetNext(block, m_FreeList);
    m_FreeList = block;
}

bool FixedBlockPool::Grow()
{
    if (!m_MayGrow)
        return false;
    // A chunk that holds no block would put the chunk itself, unthreaded, at the head of the free list.
    if (m_BlocksPerChunk == 0)
    {
        const std::string message =
            FormatToString("FixedBlockPool: a chunk of %u bytes holds no block of %u bytes", m_ChunkSize, m_BlockSize);
        ErrorString(message.c_str());
        return false;
    }
    char* chunk =
        static_cast<char*>(AllocateWithLabel(m_ChunkSize, m_Alignment, m_Label, kAllocateOptionNone, "", 100));
    if (chunk == nullptr)
    {
        ErrorString("out of memory!");
        return false;
    }
    if (!m_Chunks.push_back(chunk))
    {
        FreeWithLabel(chunk, m_Label);
        ErrorString("out of memory!");
        return false;
    }
    void* next = m_FreeList;
    for (uint32_t i = m_BlocksPerChunk; i-- > 0;)
    {
        char* block = chunk + size_t(i) * m_BlockSize;
        fixedblockpooldetail::SetNext(block, next);
        next = block;
    }
    m_FreeList = chunk;
    return true;
}
