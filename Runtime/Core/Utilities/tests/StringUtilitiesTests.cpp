#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Utilities/StringUtilities.h"

TEST(StringUtilConcat, JoinsAndReservesBothLengths)
{
    const std::string joined = ConcatCStrings("ab", "cde");
    EXPECT_EQ(joined, "abcde");
    EXPECT_EQ(ConcatStringCString(std::string("x"), ""), "x");
    EXPECT_EQ(ConcatStringCString(std::string(""), "y"), "y");
}

TEST(StringUtilTrim, RemovesSetCharactersAtBothEndsOnly)
{
    struct Case
    {
        const char* text;
        const char* set;
        const char* expected;
    };
    const Case cases[] = {
        {"  x y  ", " ", "x y"},  {"xxx", "x", ""},      {"", " ", ""},          {" a ", "", " a "},
        {"-+a-b+-", "+-", "a-b"}, {"abc", "xyz", "abc"}, {"\tz\n", "\n\t", "z"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrimCharacters(c.text, c.set), c.expected) << "'" << c.text << "' by '" << c.set << "'";
}

TEST(StringUtilSplit, DropsEmptyRunsAndKeepsTheRemainderWhole)
{
    struct Case
    {
        const char* text;
        int maxParts;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {",a,,b,", 0, {"a", "b"}},
        {"a,b,c", 2, {"a", "b,c"}},
        {"a,,b", 2, {"a", ",b"}},
        {"a,b,c", 1, {"a,b,c"}},
        {"", 1, {}},
        {",,", 0, {}},
        {"a,b,c", -3, {"a", "b", "c"}},
        {"a,b,c", 3, {"a", "b", "c"}},
        {"a,b,c", 9, {"a", "b", "c"}},
        {"a,", 2, {"a"}},
        {",,a,,b,,c", 2, {"a", ",b,,c"}},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> out{"kept"};
        SplitString(c.text, ',', out, c.maxParts);
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(out, expected) << "'" << c.text << "' max " << c.maxParts;
    }
}
