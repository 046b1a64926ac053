#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "Runtime/Files/CRC32.h"
#include "Runtime/Files/StringHash32.h"

TEST(CRC32, StandardCheckValueOfTheNineDigits)
{
    const char* digits = "123456789";
    EXPECT_EQ(~UpdateCRC32(0xFFFFFFFFu, digits, std::strlen(digits)), 0xCBF43926u);
}

TEST(CRC32, AppliesNoInversionOfItsOwn)
{
    // From zero, one byte of value 1 yields table entry 1 unchanged; an empty block leaves the value.
    const uint8_t one = 1;
    EXPECT_EQ(UpdateCRC32(0, &one, 1), 0x77073096u);
    EXPECT_EQ(UpdateCRC32(0x12345678u, nullptr, 0), 0x12345678u);
}

TEST(CRC32, PiecewiseUpdatesMatchOneUpdate)
{
    uint8_t block[1000];
    for (size_t i = 0; i < sizeof(block); i++)
        block[i] = static_cast<uint8_t>(i * 131 + 7);
    const uint32_t whole = UpdateCRC32(0xFFFFFFFFu, block, sizeof(block));
    const uint32_t pieces =
        UpdateCRC32(UpdateCRC32(UpdateCRC32(0xFFFFFFFFu, block, 1), block + 1, 600), block + 601, 399);
    EXPECT_EQ(pieces, whole);
}

TEST(StringHash32, GivenValues)
{
    const struct
    {
        const char* text;
        uint32_t hash;
    } cases[] = {
        {"", 0x5902879Eu},
        {"abc", 0x02062503u},
        // The byte 0xE9 enters sign-extended; taken unsigned the result would be 0x33EFBBDC.
        {"caf\xE9", 0x89EAD2F6u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComputeStringHash32(c.text), c.hash) << c.text;
}

TEST(StringHash32, StopsAtTheTerminator)
{
    const char text[] = {'a', 'b', 'c', '\0', 'x'};
    EXPECT_EQ(ComputeStringHash32(text), ComputeStringHash32("abc"));
}
