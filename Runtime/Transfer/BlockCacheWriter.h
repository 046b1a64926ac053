#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Runtime/Transfer/CacheWriterBase.h"

// The write cursor of the write backend: one locked block of a CacheWriterBase at a time. The inline
// path never fills a block to its last byte; WriteSlow does, and moves on to the next block.
class BlockCacheWriter
{
public:
    BlockCacheWriter() = default;
    BlockCacheWriter(const BlockCacheWriter&) = delete;
    BlockCacheWriter& operator=(const BlockCacheWriter&) = delete;

    void InitWrite(CacheWriterBase& cacher);
    // Unlocks the block and hands the final length to the store.
    bool CompleteWriting();

    size_t GetPosition() const
    {
        return static_cast<size_t>(m_WritePosition - m_BlockBegin) +
               static_cast<size_t>(m_Block) * m_Cacher->GetCacheSize();
    }

    // Empty arrays may hand over a null pointer with their size 0.
    void Write(const void* data, size_t size)
    {
        if (size == 0)
            return;
        if (m_BlockEnd - m_WritePosition > static_cast<std::ptrdiff_t>(size))
        {
            std::memcpy(m_WritePosition, data, size);
            m_WritePosition += size;
        }
        else
        {
            WriteLarge(data, size);
        }
    }
    template <class T> void WriteValue(const T& value)
    {
        if (m_BlockEnd - m_WritePosition > static_cast<std::ptrdiff_t>(sizeof(T)))
        {
            std::memcpy(m_WritePosition, &value, sizeof(T));
            m_WritePosition += sizeof(T);
        }
        else
        {
            WriteSlow(&value, sizeof(T));
        }
    }
    void WriteByte(uint8_t value) { WriteValue(value); }
    // One value of at most one block; may end the block and lock the next.
    void WriteSlow(const void* data, size_t size);
    void Align();

    uint8_t* m_WritePosition = nullptr;
    uint8_t* m_BlockBegin = nullptr;
    uint8_t* m_BlockEnd = nullptr;

private:
    void WriteLarge(const void* data, size_t size);

    int m_Block = -1;
    CacheWriterBase* m_Cacher = nullptr;
};
