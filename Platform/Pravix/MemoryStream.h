#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"

namespace pravix
{
// System.IO.MemoryStream: a byte buffer that grows as it is written, or reads over given bytes.
class MemoryStream : public Object
{
    PRAVIX_OBJECT(MemoryStream, Object)
public:
    MemoryStream() = default;
    // Reads over the bytes (null raises ArgumentException); writing appends after them.
    explicit MemoryStream(Array<uint8_t>* bytes);

    void WriteByte(uint8_t value);
    void Write(const uint8_t* bytes, int32_t count);
    // Up to count bytes from the position on; the number read.
    int32_t Read(uint8_t* bytes, int32_t count);

    int64_t Length() const { return m_Length; }
    int64_t Position() const { return m_Position; }
    int64_t Remaining() const { return m_Length - m_Position; }
    // A copy of the bytes written.
    Array<uint8_t>* ToArray() const;

private:
    Ref<Array<uint8_t>> m_Buffer;
    int32_t m_Length = 0;
    int32_t m_Position = 0;
};
} // namespace pravix
