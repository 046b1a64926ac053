#include "Runtime/Transfer/BlockCacheWriter.h"

#include <algorithm>

void BlockCacheWriter::InitWrite(CacheWriterBase& cacher)
{
    m_Cacher = &cacher;
    m_Block = 0;
    cacher.LockCacheBlock(0, &m_BlockBegin, &m_BlockEnd);
    m_WritePosition = m_BlockBegin;
}

void BlockCacheWriter::WriteSlow(const void* data, size_t size)
{
    const uint8_t* in = static_cast<const uint8_t*>(data);
    const size_t cacheSize = m_Cacher->GetCacheSize();
    const size_t position = GetPosition();
    const size_t first = std::min(size, static_cast<size_t>(m_BlockEnd - m_WritePosition));
    std::memcpy(m_WritePosition, in, first);
    const int block = static_cast<int>((position + size) / cacheSize);
    if (block != m_Block)
    {
        m_Cacher->UnlockCacheBlock(m_Block);
        m_Block = block;
        m_Cacher->LockCacheBlock(block, &m_BlockBegin, &m_BlockEnd);
    }
    m_WritePosition = m_BlockBegin + (position + size - static_cast<size_t>(block) * cacheSize);
    if (first < size)
        std::memcpy(m_BlockBegin, in + first, size - first);
}

void BlockCacheWriter::WriteLarge(const void* data, size_t size)
{
    const uint8_t* in = static_cast<const uint8_t*>(data);
    const size_t cacheSize = m_Cacher->GetCacheSize();
    while (size > 0)
    {
        const size_t piece = std::min(cacheSize, size);
        WriteSlow(in, piece);
        in += piece;
        size -= piece;
    }
}

void BlockCacheWriter::Align()
{
    const size_t offset = static_cast<size_t>(m_WritePosition - m_BlockBegin);
    const size_t pad = ((offset + 3) & ~size_t(3)) - offset;
    for (size_t i = 0; i < pad; i++)
        WriteByte(0);
}

bool BlockCacheWriter::CompleteWriting()
{
    const size_t position = GetPosition();
    m_Cacher->UnlockCacheBlock(m_Block);
    m_Block = -1;
    return m_Cacher->CompleteWriting(position);
}
