#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Core/Utilities/PathNameUtility.h"

namespace pathnameutilitytests
{
struct UnaryCase
{
    const char* input;
    const char* expected;
};

struct BinaryCase
{
    const char* first;
    const char* second;
    const char* expected;
};

void ExpectUnary(EngineString (*function)(const EngineString&), std::initializer_list<UnaryCase> cases)
{
    for (const UnaryCase& c : cases)
        EXPECT_EQ(function(EngineString(c.input)), c.expected) << "input '" << c.input << "'";
}
} // namespace pathnameutilitytests

TEST(PathNameJoin, InsertsOrDropsExactlyOneSeparator)
{
    const pathnameutilitytests::BinaryCase cases[] = {
        {"a/", "/b", "a/b"}, {"a", "b", "a/b"},    {"", "b", "b"},        {"a", "", "a"}, {"a/", "b", "a/b"},
        {"a", "/b", "a/b"},  {"a//", "b", "a//b"}, {"a//", "/b", "a//b"}, {"", "", ""},
    };
    for (const pathnameutilitytests::BinaryCase& c : cases)
        EXPECT_EQ(JoinPathComponents(c.first, c.second), c.expected) << c.first << " + " << c.second;
}

TEST(PathNameExtension, AppendFindAndStrip)
{
    EXPECT_EQ(AppendPathExtension("file", "txt"), "file.txt");
    EXPECT_EQ(AppendPathExtension("file", ""), "file");
    pathnameutilitytests::ExpectUnary(GetPathExtension, {
                                                            {"dir.old/file", ""},
                                                            {"file.tar.gz", "gz"},
                                                            {"/.cfg", "cfg"},
                                                            {"file", ""},
                                                            {"file.", ""},
                                                            {"a/b.c/d.e", "e"},
                                                        });
    pathnameutilitytests::ExpectUnary(StripPathExtension, {
                                                              {"dir.old/file", "dir.old/file"},
                                                              {"x/y.txt", "x/y"},
                                                              {"file.tar.gz", "file.tar"},
                                                              {"file", "file"},
                                                              {".cfg", ""},
                                                          });
}

TEST(PathNameComponents, LastComponentAfterFirstSeparatorAndLeadingSeparator)
{
    pathnameutilitytests::ExpectUnary(GetPathLastComponent, {{"a/b/c", "c"}, {"abc", "abc"}, {"a/", ""}, {"/x", "x"}});
    pathnameutilitytests::ExpectUnary(GetPathAfterFirstSeparator, {{"a/b/c", "b/c"}, {"abc", ""}, {"/x", "x"}});
    pathnameutilitytests::ExpectUnary(StripLeadingSeparator,
                                      {{"/a", "a"}, {"/", "/"}, {"//a", "//a"}, {"a/", "a/"}, {"", ""}});
}

TEST(PathNameParent, RemovesTheLastComponentAndItsSeparators)
{
    pathnameutilitytests::ExpectUnary(GetParentPath, {
                                                         {"a/b/c", "a/b"},
                                                         {"a/b/", "a"},
                                                         {"/a", "/"},
                                                         {"a", ""},
                                                         {"/", ""},
                                                         {"//", ""},
                                                         {"/a//", "/"},
                                                         {"a//b", "a"},
                                                         {"//a/b", "//a"},
                                                         {"", ""},
                                                         {"a/", ""},
                                                     });
}

TEST(PathNameSplit, SkipsEmptyPieces)
{
    const char* text = "a,,b,";
    const std::vector<EngineString> pieces = SplitString(text, std::strlen(text), ',');
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], "a");
    EXPECT_EQ(pieces[1], "b");
    EXPECT_TRUE(SplitString(",,", 2, ',').empty());
    // Only `length` characters are looked at.
    const std::vector<EngineString> prefix = SplitString("ab/cd/ef", 4, '/');
    ASSERT_EQ(prefix.size(), 2u);
    EXPECT_EQ(prefix[1], "c");
}

TEST(PathNameConvert, BackslashesBecomeSlashesInPlace)
{
    char text[] = "C:\\dir\\file";
    char* end = ConvertBackslashes(text);
    EXPECT_STREQ(text, "C:/dir/file");
    EXPECT_EQ(end, text + std::strlen(text));
}

TEST(PathNameSkipPrefix, AnchoredAndUnanchored)
{
    struct Case
    {
        const char* text;
        const char* prefix;
        bool anchored;
        const char* expected;
    };
    const Case cases[] = {
        {"Data//Raw/x", "Data", true, "Raw/x"}, {"xData/Raw", "Data", true, "xData/Raw"},
        {"xData/Raw", "Data", false, "Raw"},    {"/a/Data/Data/b", "Data", false, "Data/b"},
        {"/Raw", "Data", false, "Raw"},         {"Dat", "Data", true, "Dat"},
    };
    for (const Case& c : cases)
    {
        const char* result = SkipPathPrefix(c.text, c.prefix, std::strlen(c.prefix), c.anchored);
        EXPECT_STREQ(result, c.expected) << c.text;
        EXPECT_TRUE(result >= c.text && result <= c.text + std::strlen(c.text));
    }
}

TEST(PathNameRebase, ReplacesTheOldBase)
{
    EXPECT_EQ(RebasePath("old\\base\\file.txt", "old/base", "new"), "new/file.txt");
    EXPECT_EQ(RebasePath("old/base/", "old/base/", "new\\dir"), "new/dir");
    EXPECT_EQ(RebasePath("old/x", "old", "/"), "/x");
    // A path shorter than the old base (against the caller's promise) leaves nothing to append.
    EXPECT_EQ(RebasePath("ol", "old/base", "new"), "new");
}
