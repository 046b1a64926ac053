#pragma once
#include <cstdint>

#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Containers/DynamicArray.h"

// Blocks of one size carved from chunks of whole pages, with a free list threaded through the free
// blocks themselves: allocating and freeing are one pointer exchange each. Chunks go back to the
// memory manager only when the pool is destroyed. Single-threaded.
class FixedBlockPool
{
public:
    static constexpr uint32_t kMinBlockSize = 8;
    static constexpr uint32_t kChunkGranularity = 4096;

    FixedBlockPool(uint32_t blockSize, uint32_t chunkSize, MemLabel label, int alignment);
    ~FixedBlockPool();
    FixedBlockPool(const FixedBlockPool&) = delete;
    FixedBlockPool& operator=(const FixedBlockPool&) = delete;

    void* Allocate() { return Allocate(m_BlockSize); }
    // Null, after an error report, when the size exceeds the block size or no chunk can be obtained;
    // silently null when the free list is empty and the pool may not grow.
    void* Allocate(uint32_t size);
    void Deallocate(void* block);

    // A pool that may not grow serves only the chunks it already has.
    void SetMayGrow(bool mayGrow) { m_MayGrow = mayGrow; }

    uint32_t GetBlockSize() const { return m_BlockSize; }
    uint32_t GetChunkSize() const { return m_ChunkSize; }
    uint32_t GetBlocksPerChunk() const { return m_BlocksPerChunk; }
    size_t GetChunkCount() const { return m_Chunks.size(); }
    MemLabel GetLabel() const { return m_Label; }

private:
    bool Grow();

    uint32_t m_BlockSize;
    uint32_t m_ChunkSize;
    uint32_t m_BlocksPerChunk;
    dynamic_array<void*> m_Chunks;
    void* m_FreeList = nullptr;
    bool m_MayGrow = true;
    int m_Alignment;
    MemLabel m_Label;
};
