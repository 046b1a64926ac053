#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "Runtime/Transfer/SerializeTraits.h"

// Reads the metadata block of a serialized file from memory in the file's byte order. Every read is
// bounded by the end of the block; the first one that would pass it fails the cursor for good, and a
// failed cursor yields zeros, so the decoder tests Failed() once per entry rather than per field.
class MetadataCursor
{
public:
    MetadataCursor(const uint8_t* data, size_t size, bool swapped) : m_Data(data), m_Size(size), m_Swapped(swapped) {}

    template <class T> T Read()
    {
        T value{};
        if (!Take(&value, sizeof(T)))
            return T{};
        if (m_Swapped && sizeof(T) > 1)
            value = ByteSwapValue(value);
        return value;
    }
    // Stops at the terminator or at the end of the block; steps past the terminator.
    std::string ReadString()
    {
        const size_t start = m_Position;
        while (m_Position < m_Size && m_Data[m_Position] != 0)
            m_Position++;
        std::string text(reinterpret_cast<const char*>(m_Data) + start, m_Position - start);
        if (m_Position < m_Size)
            m_Position++;
        return text;
    }
    // 16 bytes as four words in the file's byte order.
    void ReadHash(uint32_t (&words)[4])
    {
        for (uint32_t& word : words)
            word = Read<uint32_t>();
    }
    void Skip(size_t size)
    {
        if (size > Remaining())
            Fail();
        else
            m_Position += size;
    }
    // Alignment counts from the first byte of the block.
    void Align4() { Skip(((m_Position + 3) & ~size_t(3)) - m_Position); }
    bool Take(void* destination, size_t size)
    {
        // An empty table may hand a null destination, which memcpy and memset must never see.
        if (size == 0)
            return !m_Failed;
        if (m_Failed || size > Remaining())
        {
            Fail();
            std::memset(destination, 0, size);
            return false;
        }
        std::memcpy(destination, m_Data + m_Position, size);
        m_Position += size;
        return true;
    }
    // Whether count records of at least minimumSize bytes each could still be in the block.
    bool CountFits(int64_t count, size_t minimumSize) const
    {
        return count >= 0 && static_cast<uint64_t>(count) <= Remaining() / (minimumSize == 0 ? 1 : minimumSize);
    }

    size_t Remaining() const { return m_Failed ? 0 : m_Size - m_Position; }
    size_t GetPosition() const { return m_Position; }
    bool IsSwapped() const { return m_Swapped; }
    bool Failed() const { return m_Failed; }
    void Fail() { m_Failed = true; }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Position = 0;
    bool m_Swapped;
    bool m_Failed = false;
};
