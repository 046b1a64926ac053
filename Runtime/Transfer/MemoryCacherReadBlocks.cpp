#include "Runtime/Transfer/MemoryCacherReadBlocks.h"

#include <algorithm>
#include <cstring>

void MemoryCacherReadBlocks::DirectRead(void* destination, size_t position, size_t size)
{
    if (size == 0)
        return;
    uint8_t* out = static_cast<uint8_t*>(destination);
    for (size_t block = position / m_BlockSize; block <= (position + size - 1) / m_BlockSize; block++)
    {
        uint8_t* begin;
        uint8_t* end;
        LockCacheBlock(static_cast<int>(block), &begin, &end);
        const size_t blockStart = block * m_BlockSize;
        const size_t from = std::max(position, blockStart);
        const size_t to = std::min(position + size, blockStart + static_cast<size_t>(end - begin));
        if (to > from)
            std::memcpy(out + (from - position), begin + (from - blockStart), to - from);
        UnlockCacheBlock(static_cast<int>(block));
    }
}

void MemoryCacherReadBlocks::LockCacheBlock(int block, uint8_t** begin, uint8_t** end)
{
    // The position just past the data may name a block the list does not hold.
    const size_t blockStart = static_cast<size_t>(block) * m_BlockSize;
    if (blockStart >= m_Length)
    {
        *begin = nullptr;
        *end = nullptr;
        return;
    }
    *begin = m_Blocks[block];
    *end = *begin + std::min(m_BlockSize, m_Length - blockStart);
}
