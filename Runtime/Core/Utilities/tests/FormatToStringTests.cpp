#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "Runtime/Core/Utilities/FormatToString.h"

TEST(FormatToStringText, FormatsPrintfStyleAndCutsLongOutput)
{
    EXPECT_EQ(FormatToString("%s=%d (%.2f)", "x", -3, 1.5), "x=-3 (1.50)");
    const std::string longText(20000, 'q');
    const std::string cut = FormatToString("<%s>", longText.c_str());
    EXPECT_EQ(cut.size(), kFormatToStringMaxLength);
    EXPECT_EQ(cut.front(), '<');
    EXPECT_EQ(cut.back(), 'q');
    EXPECT_EQ(FormatToString("%s", std::string(10239, 'a').c_str()).size(), 10239u);
}

TEST(FormatToStringText, BufferFormattingReportsTheFullLength)
{
    char buffer[4];
    EXPECT_EQ(FormatToBuffer(buffer, sizeof(buffer), "%d", 123456), 6);
    EXPECT_STREQ(buffer, "123");
}

TEST(FormatToStringNumbers, ConvertWithTheirPrintfConversions)
{
    EXPECT_EQ(IntToString(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(UIntToString(4294967295u), "4294967295");
    EXPECT_EQ(Int64ToString(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(UInt64ToString(UINT64_MAX), "18446744073709551615");
    EXPECT_EQ(DoubleToString(0.25), "0.250000");
}

TEST(FormatByteSizeText, PicksTheUnitAndDropsRemaindersBeforeDividing)
{
    struct Case
    {
        int64_t bytes;
        const char* expected;
    };
    const Case cases[] = {
        {0, "0 B"},
        {511, "511 B"},
        {512, "0.5 KB"},
        {1536, "1.5 KB"},
        {524287, "512.0 KB"},
        {524288, "0.5 MB"},
        {1572863, "1.5 MB"},
        {536870911, "512.0 MB"},
        {536870912, "0.50 GB"},
        {1610612735, "1.50 GB"},
        {-1, "Unknown"},
    };
    for (const Case& c : cases)
    {
        const LabelledString text = FormatByteSize(c.bytes);
        EXPECT_EQ(std::string_view(text.data(), text.size()), c.expected) << c.bytes;
        EXPECT_EQ(text.label(), c.bytes < 0 ? kMemString : kMemTempAlloc);
    }
    const LabelledString huge = FormatByteSize(INT64_MAX);
    EXPECT_EQ(std::string_view(huge.data(), huge.size()), "8589934592.00 GB");
}

TEST(FormatToStringHex, LowerCaseHighNibbleFirstWithoutTerminator)
{
    const unsigned char bytes[] = {0xff, 0x0a, 0x00, 0x9c};
    char out[9] = "########";
    BytesToHex(bytes, 2, out);
    EXPECT_STREQ(out, "ff0a####");
    EXPECT_EQ(BytesToHexString(bytes, 4), "ff0a009c");
    EXPECT_EQ(BytesToHexString(bytes, 0), "");
}
