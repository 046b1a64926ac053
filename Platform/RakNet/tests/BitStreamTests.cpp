#include <gtest/gtest.h>

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/StringCompressor.h"
#include "Platform/RakNet/SystemAddress.h"

namespace raknet
{
namespace
{
std::string Bits(const BitStream& stream)
{
    std::string bits;
    for (uint32_t i = 0; i < stream.GetNumberOfBitsUsed(); ++i)
        bits += (stream.GetData()[i / 8] & (0x80 >> (i % 8))) ? '1' : '0';
    return bits;
}

TEST(BitStream, RawFieldsGoAsWholeLowBytesThenTheRemainingLowBits)
{
    BitStream stream;
    uint16_t tenBits = 0x2C5; // bits 9..0: 10 1100 0101
    stream.WriteBits(reinterpret_cast<const uint8_t*>(&tenBits), 10);
    EXPECT_EQ(Bits(stream), "11000101"
                            "10");

    BitStream wide;
    uint32_t value = 0x1ABCDEF1; // 29 bits
    wide.WriteBits(reinterpret_cast<const uint8_t*>(&value), 29);
    EXPECT_EQ(Bits(wide), "11110001"
                          "11011110"
                          "10111100"
                          "11010");

    uint32_t back = 0;
    ASSERT_TRUE(wide.ReadBits(reinterpret_cast<uint8_t*>(&back), 29));
    EXPECT_EQ(back, value);
    uint16_t tenBack = 0;
    ASSERT_TRUE(stream.ReadBits(reinterpret_cast<uint8_t*>(&tenBack), 10));
    EXPECT_EQ(tenBack, tenBits);
}

TEST(BitStream, TypedValuesAreBigEndianEvenWhenUnaligned)
{
    BitStream stream;
    stream.WriteBit(true);
    stream.WriteU16(0x1234);
    stream.WriteI32(-2);
    stream.WriteFloat(1.0f);
    stream.WriteU64(0x0102030405060708ull);
    EXPECT_EQ(Bits(stream).substr(0, 17), "1"
                                          "0001001000110100");
    EXPECT_EQ(Bits(stream).substr(49, 32), "00111111100000000000000000000000");

    bool bit = false;
    uint16_t u16 = 0;
    int32_t i32 = 0;
    float f = 0;
    uint64_t u64 = 0;
    ASSERT_TRUE(stream.ReadBit(bit) && stream.ReadU16(u16) && stream.ReadI32(i32) && stream.ReadFloat(f) &&
                stream.ReadU64(u64));
    EXPECT_TRUE(bit);
    EXPECT_EQ(u16, 0x1234);
    EXPECT_EQ(i32, -2);
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(u64, 0x0102030405060708ull);
    EXPECT_EQ(stream.GetNumberOfUnreadBits(), 0u);
}

TEST(BitStream, ReadsBeyondTheEndFailAndLeaveTargetAndOffset)
{
    BitStream stream;
    stream.WriteByte(0xAB);
    stream.WriteBit(true);
    uint16_t u16 = 7;
    EXPECT_FALSE(stream.ReadU16(u16));
    EXPECT_EQ(u16, 7);
    EXPECT_EQ(stream.GetReadOffset(), 0u);
    uint8_t bytes[2] = {};
    EXPECT_FALSE(stream.ReadBytes(bytes, 2));
    EXPECT_FALSE(stream.IgnoreBits(10));
    EXPECT_TRUE(stream.IgnoreBits(9));
    bool bit;
    EXPECT_FALSE(stream.ReadBit(bit));
}

TEST(SystemAddress, WireFormIsTheInvertedAddressThenThePortBigEndian)
{
    SystemAddress address;
    ASSERT_TRUE(address.SetFromText("192.168.0.1", 25000));
    BitStream stream;
    address.Write(stream);
    ASSERT_EQ(stream.GetNumberOfBytesUsed(), 6u);
    const uint8_t expected[] = {0x3F, 0x57, 0xFF, 0xFE, 0x61, 0xA8};
    EXPECT_EQ(std::memcmp(stream.GetData(), expected, 6), 0);
    EXPECT_EQ(address.ToString(), "192.168.0.1:25000");

    SystemAddress back;
    ASSERT_TRUE(back.Read(stream));
    EXPECT_EQ(back, address);
    EXPECT_FALSE(back.Read(stream));
    EXPECT_FALSE(back.SetFromText("localhost", 1));
    EXPECT_TRUE(SystemAddress::Unassigned().IsUnassigned());
}

TEST(StringCompressor, RoundTripsAndRefusesCountsBeyondTheLimitOrTheBits)
{
    StringCompressor& compressor = StringCompressor::Instance();
    BitStream stream;
    stream.WriteBit(true);
    compressor.EncodeString("hello", 4096, stream);
    compressor.EncodeString(std::string(5000, 'x'), 4096, stream);
    bool bit;
    stream.ReadBit(bit);
    std::string text;
    ASSERT_TRUE(compressor.DecodeString(text, 4096, stream));
    EXPECT_EQ(text, "hello");
    ASSERT_TRUE(compressor.DecodeString(text, 4096, stream));
    EXPECT_EQ(text.size(), 4095u);

    BitStream lying;
    lying.WriteU16(100);
    lying.WriteBytes("abc", 3);
    text = "kept";
    EXPECT_FALSE(compressor.DecodeString(text, 4096, lying));
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(lying.GetReadOffset(), 0u);
    EXPECT_FALSE(compressor.DecodeString(text, 50, lying));
}
} // namespace
} // namespace raknet
