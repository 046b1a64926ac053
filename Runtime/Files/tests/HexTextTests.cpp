#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string_view>

#include "Runtime/Files/HexText.h"

namespace hextexttests
{
int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Reads 32 lower-case digits back into 16 bytes; byteOrder[i] is the text position (in digit pairs)
// of byte i. False on any other text.
bool ParseHex(std::string_view text, const int (&byteOrder)[16], uint8_t (&bytes)[16])
{
    if (text.size() != 32)
        return false;
    for (int i = 0; i < 16; i++)
    {
        const int high = DigitValue(text[byteOrder[i] * 2]);
        const int low = DigitValue(text[byteOrder[i] * 2 + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes[i] = static_cast<uint8_t>(high << 4 | low);
    }
    return true;
}

constexpr int kMemoryOrder[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
constexpr int kLittleEndianWords[16] = {3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12};

constexpr uint8_t kCounting[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                   0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F};
constexpr uint8_t kMixed[16] = {0xFF, 0xA0, 0x0B, 0x9C, 0x00, 0x7E, 0xE7, 0x10,
                                0xDE, 0xAD, 0xBE, 0xEF, 0x01, 0x80, 0x7F, 0xC3};
} // namespace hextexttests

TEST(HexText, Hash128IsBytesInMemoryOrder)
{
    EXPECT_EQ(FormatHash128Hex(hextexttests::kCounting), "000102030405060708090a0b0c0d0e0f");
    EXPECT_EQ(FormatHash128Hex(hextexttests::kMixed), "ffa00b9c007ee710deadbeef01807fc3");
}

TEST(HexText, UUIDIsFourLittleEndianWords)
{
    EXPECT_EQ(FormatUUIDHex(hextexttests::kCounting), "03020100070605040b0a09080f0e0d0c");
    EXPECT_EQ(FormatUUIDHex(hextexttests::kMixed), "9c0ba0ff10e77e00efbeaddec37f8001");
}

TEST(HexText, BothFormsRoundTrip)
{
    for (const auto* source : {&hextexttests::kCounting, &hextexttests::kMixed})
    {
        uint8_t hash[16] = {};
        ASSERT_TRUE(hextexttests::ParseHex(FormatHash128Hex(*source), hextexttests::kMemoryOrder, hash));
        EXPECT_EQ(std::memcmp(hash, *source, 16), 0);

        uint8_t uuid[16] = {};
        ASSERT_TRUE(hextexttests::ParseHex(FormatUUIDHex(*source), hextexttests::kLittleEndianWords, uuid));
        EXPECT_EQ(std::memcmp(uuid, *source, 16), 0);
    }
}
