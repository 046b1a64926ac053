#include "Runtime/Transfer/MemoryCacheReader.h"

#include <algorithm>
#include <cstring>

void MemoryCacheReader::DirectRead(void* destination, size_t position, size_t size)
{
    if (size != 0)
        std::memcpy(destination, m_Data->data() + position, size);
}

void MemoryCacheReader::LockCacheBlock(int block, uint8_t** begin, uint8_t** end)
{
    const size_t offset = kCacheSize * static_cast<size_t>(block);
    if (offset < m_Data->size())
    {
        *begin = m_Data->data() + offset;
        *end = *begin + std::min(m_Data->size() - offset, kCacheSize);
    }
    else
    {
        *begin = nullptr;
        *end = nullptr;
    }
    m_LockCount++;
}
