#include "Platform/RakNet/BitStream.h"

namespace raknet
{
void BitStream::SetData(const uint8_t* data, size_t byteLength)
{
    m_Data.assign(data, data + byteLength);
    m_WriteBits = static_cast<uint32_t>(byteLength * 8);
    m_ReadBits = 0;
}

void BitStream::Reset()
{
    m_Data.clear();
    m_WriteBits = 0;
    m_ReadBits = 0;
}

void BitStream::AppendBit(bool value)
{
    uint32_t byte = m_WriteBits / 8;
    if (byte >= m_Data.size())
        m_Data.push_back(0);
    uint8_t mask = static_cast<uint8_t>(0x80u >> (m_WriteBits % 8));
    if (value)
        m_Data[byte] |= mask;
    else
        m_Data[byte] &= static_cast<uint8_t>(~mask);
    ++m_WriteBits;
}

bool BitStream::TakeBit()
{
    bool bit = (m_Data[m_ReadBits / 8] & (0x80u >> (m_ReadBits % 8))) != 0;
    ++m_ReadBits;
    return bit;
}

void BitStream::WriteBit(bool value)
{
    AppendBit(value);
}

void BitStream::WriteBits(const uint8_t* source, uint32_t bitCount)
{
    uint32_t index = 0;
    for (; bitCount >= 8; bitCount -= 8, ++index)
        for (int bit = 7; bit >= 0; --bit)
            AppendBit((source[index] >> bit) & 1);
    for (int bit = int(bitCount) - 1; bit >= 0; --bit)
        AppendBit((source[index] >> bit) & 1);
}

void BitStream::WriteBytes(const void* source, size_t byteCount)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(source);
    for (size_t i = 0; i < byteCount; ++i)
        WriteByte(bytes[i]);
}

bool BitStream::WriteFrom(BitStream& source, uint32_t bitCount)
{
    if (source.GetNumberOfUnreadBits() < bitCount)
        return false;
    for (uint32_t i = 0; i < bitCount; ++i)
        AppendBit(source.TakeBit());
    return true;
}

void BitStream::WriteFloat(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteU32(bits);
}

bool BitStream::ReadBit(bool& value)
{
    if (GetNumberOfUnreadBits() < 1)
        return false;
    value = TakeBit();
    return true;
}

bool BitStream::ReadBits(uint8_t* target, uint32_t bitCount)
{
    if (GetNumberOfUnreadBits() < bitCount)
        return false;
    uint32_t index = 0;
    for (; bitCount >= 8; bitCount -= 8, ++index)
    {
        uint8_t byte = 0;
        for (int bit = 0; bit < 8; ++bit)
            byte = static_cast<uint8_t>((byte << 1) | TakeBit());
        target[index] = byte;
    }
    if (bitCount > 0)
    {
        uint8_t byte = 0;
        for (uint32_t bit = 0; bit < bitCount; ++bit)
            byte = static_cast<uint8_t>((byte << 1) | TakeBit());
        target[index] = byte;
    }
    return true;
}

bool BitStream::ReadBytes(void* target, size_t byteCount)
{
    if (GetNumberOfUnreadBits() / 8 < byteCount)
        return false;
    uint8_t* bytes = static_cast<uint8_t*>(target);
    for (size_t i = 0; i < byteCount; ++i)
        ReadByte(bytes[i]);
    return true;
}

bool BitStream::ReadI32(int32_t& value)
{
    uint32_t bits;
    if (!ReadU32(bits))
        return false;
    value = static_cast<int32_t>(bits);
    return true;
}

bool BitStream::ReadFloat(float& value)
{
    uint32_t bits;
    if (!ReadU32(bits))
        return false;
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

bool BitStream::IgnoreBits(uint32_t bitCount)
{
    if (GetNumberOfUnreadBits() < bitCount)
        return false;
    m_ReadBits += bitCount;
    return true;
}
} // namespace raknet
