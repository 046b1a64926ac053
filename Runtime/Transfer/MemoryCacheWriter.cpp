#include "Runtime/Transfer/MemoryCacheWriter.h"

#include <algorithm>
#include <cstring>

void MemoryCacheWriter::LockCacheBlock(int block, uint8_t** begin, uint8_t** end)
{
    const size_t offset = kCacheSize * static_cast<size_t>(block);
    const size_t size = std::max(offset + kCacheSize, m_Data->size());
    if (m_Data->capacity() < size)
        m_Data->reserve(std::max(size, 2 * m_Data->capacity()));
    m_Data->resize(size);
    *begin = m_Data->data() + offset;
    *end = *begin + kCacheSize;
    m_LockCount++;
}

bool MemoryCacheWriter::CompleteWriting(size_t size)
{
    if (!m_Data->resize(size, true))
        return false;
    if (m_Data->owns_data() && m_Data->capacity() != size)
    {
        dynamic_array<uint8_t> exact(m_Data->label());
        if (!exact.reserve(size))
            return false;
        exact.assign(m_Data->begin(), m_Data->end());
        *m_Data = std::move(exact);
    }
    return true;
}
