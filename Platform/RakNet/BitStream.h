#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace raknet
{
// A growable bit buffer: bits fill each byte from its most significant bit down. Writing appends at the
// write length; reading has its own offset, and every read fails (leaving its target alone) when fewer bits
// remain than it needs, so untrusted input is never read past its end.
class BitStream
{
public:
    BitStream() = default;
    BitStream(const uint8_t* data, size_t byteLength) { SetData(data, byteLength); }

    // Replaces the contents with a copy of the bytes and rewinds the read offset.
    void SetData(const uint8_t* data, size_t byteLength);
    void Reset();

    void WriteBit(bool value);
    // The low `bitCount` bits of the little-endian memory image at `source`: its whole bytes first, then the
    // remaining low-order bits of the next byte, most significant first.
    void WriteBits(const uint8_t* source, uint32_t bitCount);
    void WriteBytes(const void* source, size_t byteCount);
    void WriteByte(uint8_t value) { WriteBits(&value, 8); }
    void WriteU16(uint16_t value) { WriteBigEndian(value); }
    void WriteU32(uint32_t value) { WriteBigEndian(value); }
    void WriteI32(int32_t value) { WriteBigEndian(static_cast<uint32_t>(value)); }
    void WriteU64(uint64_t value) { WriteBigEndian(value); }
    void WriteFloat(float value);
    // Moves bits from another stream's read offset here, in order; false when it has fewer.
    bool WriteFrom(BitStream& source, uint32_t bitCount);
    // Pads the last byte with zero bits.
    void AlignWriteToByte() { m_WriteBits = (m_WriteBits + 7) & ~7u; }

    bool ReadBit(bool& value);
    // Reassembles what WriteBits wrote into `target` (whole bytes of it), clearing the bits above the count.
    bool ReadBits(uint8_t* target, uint32_t bitCount);
    bool ReadBytes(void* target, size_t byteCount);
    bool ReadByte(uint8_t& value) { return ReadBits(&value, 8); }
    bool ReadU16(uint16_t& value) { return ReadBigEndian(value); }
    bool ReadU32(uint32_t& value) { return ReadBigEndian(value); }
    bool ReadI32(int32_t& value);
    bool ReadU64(uint64_t& value) { return ReadBigEndian(value); }
    bool ReadFloat(float& value);

    bool IgnoreBits(uint32_t bitCount);
    void SetReadOffset(uint32_t bitOffset) { m_ReadBits = bitOffset < m_WriteBits ? bitOffset : m_WriteBits; }
    uint32_t GetReadOffset() const { return m_ReadBits; }
    uint32_t GetNumberOfBitsUsed() const { return m_WriteBits; }
    uint32_t GetNumberOfBytesUsed() const { return (m_WriteBits + 7) / 8; }
    uint32_t GetNumberOfUnreadBits() const { return m_WriteBits - m_ReadBits; }
    const uint8_t* GetData() const { return m_Data.data(); }

private:
    template <typename T> void WriteBigEndian(T value)
    {
        for (int shift = int(sizeof(T) * 8) - 8; shift >= 0; shift -= 8)
            WriteByte(static_cast<uint8_t>(value >> shift));
    }
    template <typename T> bool ReadBigEndian(T& value)
    {
        if (GetNumberOfUnreadBits() < sizeof(T) * 8)
            return false;
        T result = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
        {
            uint8_t byte = 0;
            ReadByte(byte);
            result = static_cast<T>((result << 8) | byte);
        }
        value = result;
        return true;
    }
    void AppendBit(bool value);
    bool TakeBit();

    std::vector<uint8_t> m_Data;
    uint32_t m_WriteBits = 0;
    uint32_t m_ReadBits = 0;
};
} // namespace raknet
