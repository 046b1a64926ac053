#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Core/Utilities/StringComparison.h"

namespace stringcomparisontests
{
int Sign(int value)
{
    return (value > 0) - (value < 0);
}
} // namespace stringcomparisontests

TEST(FormatComparison, PrefixesAndSuffixes)
{
    EXPECT_TRUE(StartsWith("abc", ""));
    EXPECT_TRUE(StartsWith("abc", "ab"));
    EXPECT_FALSE(StartsWith("ab", "abc"));
    EXPECT_FALSE(StartsWith("abc", "AB"));
    EXPECT_TRUE(StartsWithIgnoreCase("abc", "AB"));
    EXPECT_FALSE(StartsWithIgnoreCase("a[c", "A{"));

    const char* name = "ARCHIVE.TMP";
    EXPECT_TRUE(EndsWithIgnoreCase(name, std::strlen(name), ".tmp", 4));
    EXPECT_FALSE(EndsWith(name, std::strlen(name), ".tmp", 4));
    EXPECT_TRUE(EndsWith(name, std::strlen(name), ".TMP", 4));
    EXPECT_FALSE(EndsWith("MP", 2, ".TMP", 4));
    EXPECT_FALSE(EndsWithIgnoreCase("MP", 2, ".TMP", 4));
}

TEST(FormatComparison, OrderingWithAndWithoutCaseFolding)
{
    struct Case
    {
        const char* a;
        const char* b;
        int ignoreCase;
        int bytes;
    };
    const Case cases[] = {
        {"abc", "ABC", 0, 1}, {"abc", "abd", -1, -1}, {"ab", "abc", -1, -1}, {"abc", "ab", 1, 1},
        {"", "", 0, 0},       {"Z", "a", 1, -1},      {"\xe9", "a", 1, 1},   {"[", "a", -1, -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(stringcomparisontests::Sign(CompareIgnoreCaseAscii(c.a, c.b)), c.ignoreCase) << c.a << " vs " << c.b;
        EXPECT_EQ(stringcomparisontests::Sign(CompareBytes(c.a, c.b)), c.bytes) << c.a << " vs " << c.b;
    }
    EXPECT_EQ(CompareIgnoreCaseN("HELLO world", "hello WORLD!", 11), 0);
    EXPECT_LT(CompareIgnoreCaseN("HELLO world", "hello WORLD!", 12), 0);
    EXPECT_EQ(CompareIgnoreCaseN("abcX", "ABCy", 3), 0);
    EXPECT_EQ(CompareIgnoreCaseN("a", "b", 0), 0);
}

TEST(FormatComparison, JoinWithSeparatorOnlyBetweenTwoNonEmptyParts)
{
    EXPECT_EQ(JoinWithSeparator("a", ", ", "b"), "a, b");
    EXPECT_EQ(JoinWithSeparator("", ", ", "b"), "b");
    EXPECT_EQ(JoinWithSeparator("a", ", ", ""), "a");
    EXPECT_EQ(JoinWithSeparator("", ", ", ""), "");
}
