#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/MemoryStream.h"
#include "Platform/Pravix/String.h"

namespace pravix
{
// System.IO.BinaryWriter over a memory stream: little-endian integers, strings as their UTF-8 byte count in
// 7-bit groups (lowest first, the top bit on every byte but the last) followed by the bytes.
class BinaryWriter : public Object
{
    PRAVIX_OBJECT(BinaryWriter, Object)
public:
    explicit BinaryWriter(MemoryStream* stream) : m_Stream(stream) {}

    void WriteByte(uint8_t value) { m_Stream->WriteByte(value); }
    void WriteUInt16(uint16_t value);
    void WriteInt32(int32_t value);
    void WriteUInt32(uint32_t value);
    void WriteUInt64(uint64_t value);
    // Null raises ArgumentException.
    void WriteString(String* value);

private:
    void WriteLittleEndian(uint64_t value, int32_t bytes);

    Ref<MemoryStream> m_Stream;
};

// System.IO.BinaryReader over a memory stream, the writer's forms read back; data that ends early raises
// EndOfStreamException, a string whose length exceeds the bytes left raises it before anything is made.
class BinaryReader : public Object
{
    PRAVIX_OBJECT(BinaryReader, Object)
public:
    explicit BinaryReader(MemoryStream* stream) : m_Stream(stream) {}

    uint8_t ReadByte();
    uint16_t ReadUInt16() { return static_cast<uint16_t>(ReadLittleEndian(2)); }
    int32_t ReadInt32() { return static_cast<int32_t>(ReadLittleEndian(4)); }
    uint32_t ReadUInt32() { return static_cast<uint32_t>(ReadLittleEndian(4)); }
    uint64_t ReadUInt64() { return ReadLittleEndian(8); }
    // A length prefix of more than five groups raises FormatException.
    String* ReadString();

private:
    uint64_t ReadLittleEndian(int32_t bytes);

    Ref<MemoryStream> m_Stream;
};
} // namespace pravix
