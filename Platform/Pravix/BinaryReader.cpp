#include "Platform/Pravix/BinaryReader.h"

#include <string>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"

PRAVIX_DEFINE_CLASS(pravix::BinaryWriter, pravix::Object, "mscorlib.dll", "System.IO", "BinaryWriter") {}
PRAVIX_DEFINE_CLASS(pravix::BinaryReader, pravix::Object, "mscorlib.dll", "System.IO", "BinaryReader") {}

namespace pravix
{
void BinaryWriter::WriteLittleEndian(uint64_t value, int32_t bytes)
{
    uint8_t data[8];
    for (int32_t i = 0; i < bytes; i++)
        data[i] = static_cast<uint8_t>(value >> (8 * i));
    m_Stream->Write(data, bytes);
}

void BinaryWriter::WriteUInt16(uint16_t value)
{
    WriteLittleEndian(value, 2);
}

void BinaryWriter::WriteInt32(int32_t value)
{
    WriteLittleEndian(static_cast<uint32_t>(value), 4);
}

void BinaryWriter::WriteUInt32(uint32_t value)
{
    WriteLittleEndian(value, 4);
}

void BinaryWriter::WriteUInt64(uint64_t value)
{
    WriteLittleEndian(value, 8);
}

void BinaryWriter::WriteString(String* value)
{
    if (value == nullptr)
        Throw(NewObject<ArgumentException>(Str("Value cannot be null.")));
    const std::string text = value->ToUTF8();
    uint32_t length = static_cast<uint32_t>(text.size());
    while (length >= 0x80u)
    {
        m_Stream->WriteByte(static_cast<uint8_t>(length | 0x80u));
        length >>= 7;
    }
    m_Stream->WriteByte(static_cast<uint8_t>(length));
    m_Stream->Write(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int32_t>(text.size()));
}

uint8_t BinaryReader::ReadByte()
{
    uint8_t value = 0;
    if (m_Stream->Read(&value, 1) != 1)
        Throw(NewObject<EndOfStreamException>());
    return value;
}

uint64_t BinaryReader::ReadLittleEndian(int32_t bytes)
{
    uint8_t data[8] = {};
    if (m_Stream->Read(data, bytes) != bytes)
        Throw(NewObject<EndOfStreamException>());
    uint64_t value = 0;
    for (int32_t i = 0; i < bytes; i++)
        value |= static_cast<uint64_t>(data[i]) << (8 * i);
    return value;
}

String* BinaryReader::ReadString()
{
    uint64_t length = 0;
    for (int32_t group = 0;; group++)
    {
        if (group == 5)
            Throw(NewObject<FormatException>(Str("Too many bytes in what should have been a 7-bit encoded length.")));
        const uint8_t byte = ReadByte();
        length |= static_cast<uint64_t>(byte & 0x7Fu) << (7 * group);
        if ((byte & 0x80u) == 0)
            break;
    }
    if (length > static_cast<uint64_t>(m_Stream->Remaining()))
        Throw(NewObject<EndOfStreamException>());
    std::string text(static_cast<size_t>(length), '\0');
    m_Stream->Read(reinterpret_cast<uint8_t*>(text.data()), static_cast<int32_t>(length));
    return String::FromUTF8(text.data(), text.size());
}
} // namespace pravix
