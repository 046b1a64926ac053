#include <gtest/gtest.h>

#include <cstdint>

#include "Runtime/Core/Utilities/NumberParsing.h"

TEST(FormatParsing, ParseFloatReadsSignDigitsAndPointOnly)
{
    struct Case
    {
        const char* text;
        float value;
        size_t consumed;
    };
    const Case cases[] = {
        {"-12.5", -12.5f, 5}, {"7.", 7.0f, 2},   {"x1", 0.0f, 0}, {"+3.25e2", 3.25f, 5},
        {".5", 0.5f, 2},      {"42 ", 42.0f, 2}, {"", 0.0f, 0},   {"0.125abc", 0.125f, 5},
    };
    for (const Case& c : cases)
    {
        size_t consumed = 99;
        EXPECT_FLOAT_EQ(ParseFloat(c.text, &consumed), c.value) << c.text;
        EXPECT_EQ(consumed, c.consumed) << c.text;
    }
    EXPECT_FLOAT_EQ(ParseFloat("1.5"), 1.5f);
}

TEST(FormatParsing, IntegersFollowTheirLibraryConversions)
{
    EXPECT_EQ(ParseDecimalInt("-9000000000"), -9000000000LL);
    EXPECT_EQ(ParseDecimalInt("12abc"), 12);
    EXPECT_EQ(ParseUInt64("18446744073709551615"), UINT64_MAX);
    EXPECT_EQ(ParseUInt64("010"), 10u);
}

TEST(FormatParsing, HexToBytesAcceptsBothCases)
{
    unsigned char bytes[3] = {1, 2, 3};
    HexToBytes("fF0a", 2, bytes);
    EXPECT_EQ(bytes[0], 0xff);
    EXPECT_EQ(bytes[1], 0x0a);
    EXPECT_EQ(bytes[2], 3);
    HexToBytes("9C", 1, bytes);
    EXPECT_EQ(bytes[0], 0x9c);
}
