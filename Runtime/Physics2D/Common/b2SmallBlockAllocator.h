#pragma once
#include <cstddef>
#include <cstdint>

// Long-lived solver objects of up to 640 bytes (shapes, instances, contacts, bodies) come from
// per-size free lists carved out of 16 KiB chunks, so creating and destroying them never reaches the
// engine heap after warm-up. Memory only goes back at destruction. Not thread-safe: one world, one
// thread at a time.
class b2SmallBlockAllocator
{
public:
    static constexpr int kClassCount = 14;
    static constexpr int kLargestBlock = 640;
    static constexpr int kChunkSize = 16384;
    static constexpr int kChunkTableGrowth = 128;

    b2SmallBlockAllocator();
    ~b2SmallBlockAllocator();
    b2SmallBlockAllocator(const b2SmallBlockAllocator&) = delete;
    b2SmallBlockAllocator& operator=(const b2SmallBlockAllocator&) = delete;

    void* Allocate(int size);
    // The size must be the one the block was allocated with.
    void Free(void* p, int size);

    int GetChunkCount() const { return m_ChunkCount; }
    int GetChunkCapacity() const { return m_ChunkCapacity; }

private:
    struct Chunk
    {
        int32_t blockSize;
        void* blocks;
    };
    struct FreeBlock
    {
        FreeBlock* next;
    };

    Chunk* m_Chunks;
    int32_t m_ChunkCount;
    int32_t m_ChunkCapacity;
    FreeBlock* m_FreeLists[kClassCount];
};
