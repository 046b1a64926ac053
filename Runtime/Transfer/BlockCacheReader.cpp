#include "Runtime/Transfer/BlockCacheReader.h"

#include <algorithm>
#include <string>

#include "Runtime/Core/Logging/LogAssert.h"

void BlockCacheReader::InitRead(CacheReaderBase& cacher, size_t position, size_t size)
{
    m_Cacher = &cacher;
    m_CacheSize = cacher.GetCacheSize();
    m_MinimumPosition = position;
    m_MaximumPosition = position + size;
    m_OutOfBounds = false;
    m_Block = -1;
    LockBlock(static_cast<int>(position / m_CacheSize));
    m_ReadPosition = m_BlockBegin;
    SetAbsolutePosition(position);
}

// Every locked block is cut at the end of the permitted range, not only the first: an inline read
// must never run into the bytes of the next object.
void BlockCacheReader::LockBlock(int block)
{
    if (m_Block >= 0)
        m_Cacher->UnlockCacheBlock(m_Block);
    m_Block = block;
    m_Cacher->LockCacheBlock(block, &m_BlockBegin, &m_BlockEnd);
    const size_t blockStart = static_cast<size_t>(block) * m_CacheSize;
    const size_t allowed = m_MaximumPosition > blockStart ? m_MaximumPosition - blockStart : 0;
    if (static_cast<size_t>(m_BlockEnd - m_BlockBegin) > allowed)
        m_BlockEnd = m_BlockBegin + allowed;
}

bool BlockCacheReader::CheckBounds(size_t position, size_t size)
{
    if (m_OutOfBounds)
        return false;
    if (position >= m_MinimumPosition && position + size <= m_MaximumPosition &&
        position + size <= m_Cacher->GetFileLength())
        return true;
    const bool failures[] = {position + size > m_Cacher->GetFileLength(), position + size > m_MaximumPosition,
                             position < m_MinimumPosition};
    for (bool failed : failures)
    {
        if (!failed)
            continue;
        const std::string message = std::string("The file '") + m_Cacher->GetPathName() +
                                    "' is corrupted! Remove it and launch tessaly again!\n[Position out of bounds!]";
        ErrorString(message.c_str());
        m_OutOfBounds = true;
    }
    // Every inline read now falls through to the slow path, which answers zeros.
    if (m_OutOfBounds)
        m_BlockEnd = m_BlockBegin;
    return !m_OutOfBounds;
}

bool BlockCacheReader::RefuseStoredCount(size_t position)
{
    return CheckBounds(position, m_MaximumPosition + 1 - std::min(position, m_MaximumPosition));
}

void BlockCacheReader::SetAbsolutePosition(size_t position)
{
    if (!CheckBounds(position, 0))
        return;
    const int block = static_cast<int>(position / m_CacheSize);
    if (block != m_Block)
        LockBlock(block);
    m_ReadPosition = m_BlockBegin + (position - static_cast<size_t>(m_Block) * m_CacheSize);
}

void BlockCacheReader::ReadSlow(void* destination, size_t size)
{
    ReadSlowAt(destination, size, GetPosition());
}

void BlockCacheReader::ReadSlowAt(void* destination, size_t size, size_t position)
{
    if (!CheckBounds(position, size))
    {
        std::memset(destination, 0, size);
        return;
    }
    CopyAcross(static_cast<uint8_t*>(destination), size, position);
}

// The bytes were checked against the range: they are there, block after block.
void BlockCacheReader::CopyAcross(uint8_t* destination, size_t size, size_t position)
{
    while (size != 0)
    {
        const size_t blockStart = static_cast<size_t>(m_Block) * m_CacheSize;
        if (m_Block < 0 || position < blockStart || position - blockStart >= m_CacheSize)
            LockBlock(static_cast<int>(position / m_CacheSize));
        const size_t offset = position - static_cast<size_t>(m_Block) * m_CacheSize;
        const size_t held = static_cast<size_t>(m_BlockEnd - m_BlockBegin);
        // A store whose block holds less than its place promises leaves zeros, as a short read does.
        if (held <= offset)
        {
            std::memset(destination, 0, size);
            position += size;
            break;
        }
        const size_t piece = std::min(size, held - offset);
        std::memcpy(destination, m_BlockBegin + offset, piece);
        destination += piece;
        position += piece;
        size -= piece;
    }
    m_ReadPosition = m_BlockBegin + (position - static_cast<size_t>(m_Block) * m_CacheSize);
}

void BlockCacheReader::ReadLarge(void* destination, size_t size)
{
    size_t position = GetPosition();
    if (!CheckBounds(position, size))
    {
        std::memset(destination, 0, size);
        return;
    }
    uint8_t* out = static_cast<uint8_t*>(destination);
    const size_t head = (m_CacheSize - position % m_CacheSize) % m_CacheSize;
    // Without a whole block to move directly the bytes come through the cache.
    if (size < head + m_CacheSize)
    {
        CopyAcross(out, size, position);
        return;
    }
    size_t done = 0;
    if (head != 0)
    {
        done = head;
        CopyAcross(out, done, position);
        position += done;
    }
    const size_t whole = (size - done) / m_CacheSize * m_CacheSize;
    if (whole > 0)
    {
        m_Cacher->DirectRead(out + done, position, whole);
        done += whole;
        position += whole;
        SetAbsolutePosition(position);
    }
    CopyAcross(out + done, size - done, position);
}

bool BlockCacheReader::TryReadAcross(void* destination, size_t size)
{
    const size_t position = GetPosition();
    const size_t end = std::min(m_MaximumPosition, m_Cacher->GetFileLength());
    if (m_OutOfBounds || position < m_MinimumPosition || position > end || size > end - position)
        return false;
    CopyAcross(static_cast<uint8_t*>(destination), size, position);
    return true;
}

size_t BlockCacheReader::End()
{
    const size_t position = GetPosition();
    CheckBounds(position, 0);
    if (m_Block >= 0)
        m_Cacher->UnlockCacheBlock(m_Block);
    m_Block = -1;
    return position;
}
