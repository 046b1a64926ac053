#include "Runtime/Physics2D/Common/b2SmallBlockAllocator.h"

#include <cstring>

#include "Runtime/Physics2D/Common/b2RawMemory.h"

namespace
{
constexpr int kClassSizes[b2SmallBlockAllocator::kClassCount] = {16,  32,  64,  96,  128, 160, 192,
                                                                 224, 256, 320, 384, 448, 512, 640};

// Request size (1 to 640) to the smallest class that holds it; shared by every allocator.
uint8_t g_ClassOfSize[b2SmallBlockAllocator::kLargestBlock + 1];
bool g_ClassMapFilled = false;

void FillClassMap()
{
    int sizeClass = 0;
    g_ClassOfSize[0] = 0;
    for (int size = 1; size <= b2SmallBlockAllocator::kLargestBlock; size++)
    {
        if (size > kClassSizes[sizeClass])
            sizeClass++;
        g_ClassOfSize[size] = static_cast<uint8_t>(sizeClass);
    }
    g_ClassMapFilled = true;
}
} // namespace

b2SmallBlockAllocator::b2SmallBlockAllocator() : m_ChunkCount(0), m_ChunkCapacity(kChunkTableGrowth)
{
    m_Chunks = static_cast<Chunk*>(b2AllocateRaw(m_ChunkCapacity * sizeof(Chunk)));
    std::memset(m_Chunks, 0, m_ChunkCapacity * sizeof(Chunk));
    std::memset(m_FreeLists, 0, sizeof(m_FreeLists));
    if (!g_ClassMapFilled)
        FillClassMap();
}

b2SmallBlockAllocator::~b2SmallBlockAllocator()
{
    for (int i = 0; i < m_ChunkCount; i++)
        b2FreeRaw(m_Chunks[i].blocks);
    b2FreeRaw(m_Chunks);
}

void* b2SmallBlockAllocator::Allocate(int size)
{
    if (size <= 0)
        return nullptr;
    if (size > kLargestBlock)
        return b2AllocateRaw(size);

    const int sizeClass = g_ClassOfSize[size];
    if (FreeBlock* block = m_FreeLists[sizeClass])
    {
        m_FreeLists[sizeClass] = block->next;
        return block;
    }

    if (m_ChunkCount == m_ChunkCapacity)
    {
        // Only the table moves; the chunks it points to keep their addresses.
        Chunk* old = m_Chunks;
        m_ChunkCapacity += kChunkTableGrowth;
        m_Chunks = static_cast<Chunk*>(b2AllocateRaw(m_ChunkCapacity * sizeof(Chunk)));
        std::memcpy(m_Chunks, old, m_ChunkCount * sizeof(Chunk));
        std::memset(m_Chunks + m_ChunkCount, 0, kChunkTableGrowth * sizeof(Chunk));
        b2FreeRaw(old);
    }

    Chunk& chunk = m_Chunks[m_ChunkCount];
    const int blockSize = kClassSizes[sizeClass];
    chunk.blocks = b2AllocateRaw(kChunkSize);
    chunk.blockSize = blockSize;
    char* bytes = static_cast<char*>(chunk.blocks);
    const int blockCount = kChunkSize / blockSize;
    for (int i = 0; i < blockCount - 1; i++)
        reinterpret_cast<FreeBlock*>(bytes + i * blockSize)->next =
            reinterpret_cast<FreeBlock*>(bytes + (i + 1) * blockSize);
    reinterpret_cast<FreeBlock*>(bytes + (blockCount - 1) * blockSize)->next = nullptr;
    m_FreeLists[sizeClass] = reinterpret_cast<FreeBlock*>(bytes + blockSize);
    m_ChunkCount++;
    return bytes;
}

void b2SmallBlockAllocator::Free(void* p, int size)
{
    if (size <= 0)
        return;
    if (size > kLargestBlock)
    {
        b2FreeRaw(p);
        return;
    }
    const int sizeClass = g_ClassOfSize[size];
    FreeBlock* block = static_cast<FreeBlock*>(p);
    block->next = m_FreeLists[sizeClass];
    m_FreeLists[sizeClass] = block;
}
