#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Runtime/Transfer/CacheReaderBase.h"

// The read cursor of the binary backends: one locked block of a CacheReaderBase at a time and a
// permitted range [minimum, maximum). Inline reads are a pointer compare and a copy; block changes,
// reads outside the range and large reads take the slow paths. A read outside the range logs the
// corruption message, sets the out-of-bounds flag and yields zeros for the rest of the read, so an
// object's remaining fields come out zero. One thread at a time.
class BlockCacheReader
{
public:
    BlockCacheReader() = default;
    BlockCacheReader(const BlockCacheReader&) = delete;
    BlockCacheReader& operator=(const BlockCacheReader&) = delete;

    void InitRead(CacheReaderBase& cacher, size_t position, size_t size);
    void SetAbsolutePosition(size_t position);
    // Final absolute position; unlocks the block.
    size_t End();

    size_t GetPosition() const
    {
        return static_cast<size_t>(m_ReadPosition - m_BlockBegin) + static_cast<size_t>(m_Block) * m_CacheSize;
    }
    bool IsOutOfBounds() const { return m_OutOfBounds; }
    // The bytes of the permitted range from the position on.
    size_t BytesAfter(size_t position) const { return m_MaximumPosition - std::min(position, m_MaximumPosition); }
    // Checks count elements of at least elementSize stored bytes each from the position against the
    // permitted range before anything is allocated for them. A negative or too large count fails as
    // an out-of-range read does: the corruption message, the flag, zeros from then on.
    bool CheckStoredCount(int64_t count, size_t elementSize, size_t position)
    {
        if (count >= 0 && static_cast<uint64_t>(count) <= BytesAfter(position) / std::max<size_t>(elementSize, 1))
            return !m_OutOfBounds;
        return RefuseStoredCount(position);
    }

    // Reading nothing copies nothing: an empty source's block is null, and so is an empty array's data.
    void Read(void* destination, size_t size)
    {
        if (m_BlockEnd - m_ReadPosition >= static_cast<std::ptrdiff_t>(size))
        {
            if (size != 0)
                std::memcpy(destination, m_ReadPosition, size);
            m_ReadPosition += size;
        }
        else
        {
            ReadLarge(destination, size);
        }
    }
    // One value of at most one block across a block edge or the end of the range.
    void ReadSlow(void* destination, size_t size);
    // Reads size bytes when they all lie in the permitted range; otherwise reads nothing, reports
    // nothing and answers false, and a caller reads them value by value, as the range's end demands.
    bool TryRead(void* destination, size_t size)
    {
        if (m_BlockEnd - m_ReadPosition >= static_cast<std::ptrdiff_t>(size))
        {
            if (size != 0)
                std::memcpy(destination, m_ReadPosition, size);
            m_ReadPosition += size;
            return true;
        }
        return TryReadAcross(destination, size);
    }
    // The next size bytes as TryRead reads them, moved past: where they lie in the block, or copied
    // across its edge into scratch (of at least size bytes); null when TryRead would answer false.
    const uint8_t* ReadSpan(size_t size, uint8_t* scratch)
    {
        uint8_t* at = m_ReadPosition;
        if (m_BlockEnd - at >= static_cast<std::ptrdiff_t>(size))
        {
            m_ReadPosition = at + size;
            return at;
        }
        return TryReadAcross(scratch, size) ? scratch : nullptr;
    }

    template <class T> void ReadValue(T& value)
    {
        if (m_BlockEnd - m_ReadPosition >= static_cast<std::ptrdiff_t>(sizeof(T)))
        {
            std::memcpy(&value, m_ReadPosition, sizeof(T));
            m_ReadPosition += sizeof(T);
        }
        else
        {
            ReadSlow(&value, sizeof(T));
        }
    }
    uint8_t ReadByte()
    {
        uint8_t value;
        ReadValue(value);
        return value;
    }

    // Moves to the absolute position and reads one value there in host order.
    template <class T> void ReadValueAt(T& value, int64_t position)
    {
        const int64_t offset = position - static_cast<int64_t>(m_Block) * static_cast<int64_t>(m_CacheSize);
        if (m_Block >= 0 && offset >= 0 && offset + static_cast<int64_t>(sizeof(T)) <= m_BlockEnd - m_BlockBegin)
        {
            m_ReadPosition = m_BlockBegin + offset;
            std::memcpy(&value, m_ReadPosition, sizeof(T));
            m_ReadPosition += sizeof(T);
        }
        else
        {
            ReadSlowAt(&value, sizeof(T), position);
        }
    }
    void ReadByteAt(uint8_t& value, int64_t position) { ReadValueAt(value, position); }
    void ReadUInt8At(uint8_t& value, int64_t position) { ReadValueAt(value, position); }
    void ReadUInt16At(uint16_t& value, int64_t position) { ReadValueAt(value, position); }
    void ReadInt32At(int32_t& value, int64_t position) { ReadValueAt(value, position); }
    void ReadUInt32At(uint32_t& value, int64_t position) { ReadValueAt(value, position); }
    void ReadFloatAt(float& value, int64_t position) { ReadValueAt(value, position); }
    void ReadInt64At(int64_t& value, int64_t position) { ReadValueAt(value, position); }
    void ReadUInt64At(uint64_t& value, int64_t position) { ReadValueAt(value, position); }

    void Skip(size_t size)
    {
        if (m_BlockEnd - m_ReadPosition >= static_cast<std::ptrdiff_t>(size))
            m_ReadPosition += size;
        else
            SetAbsolutePosition(GetPosition() + size);
    }
    void Align()
    {
        const uint32_t offset = static_cast<uint32_t>(m_ReadPosition - m_BlockBegin);
        m_ReadPosition = m_BlockBegin + ((offset + 3) & ~3u);
    }

    CacheReaderBase* GetCacher() const { return m_Cacher; }

    // Public so that the value types' inline reads can test the block edge themselves.
    uint8_t* m_ReadPosition = nullptr;
    uint8_t* m_BlockBegin = nullptr;
    uint8_t* m_BlockEnd = nullptr;

private:
    void LockBlock(int block);
    bool CheckBounds(size_t position, size_t size);
    // A count that cannot fit: always outside the range, whatever the position.
    bool RefuseStoredCount(size_t position);
    void ReadSlowAt(void* destination, size_t size, size_t position);
    void CopyAcross(uint8_t* destination, size_t size, size_t position);
    bool TryReadAcross(void* destination, size_t size);
    void ReadLarge(void* destination, size_t size);

    CacheReaderBase* m_Cacher = nullptr;
    int m_Block = -1;
    size_t m_CacheSize = 0;
    size_t m_MinimumPosition = 0;
    size_t m_MaximumPosition = 0;
    bool m_OutOfBounds = false;
};
