#include <gtest/gtest.h>

#include "Runtime/GfxDevice/GLSLUtilities.h"

TEST(GLSLUtilities, StagesPeelOffAndLeaveTheCommonCode)
{
    const std::string source = "A\n#ifdef VERTEX\nv\n#endif\nB\n#ifdef FRAGMENT\nf\n#endif\nC";
    std::string rest;
    EXPECT_EQ(ExtractIfdefSection("VERTEX", source, &rest), "\nv\n");
    EXPECT_EQ(rest, "A\nB\n#ifdef FRAGMENT\nf\n#endif\nC");
    std::string common;
    EXPECT_EQ(ExtractIfdefSection("FRAGMENT", rest, &common), "\nf\n");
    EXPECT_EQ(common, "A\nB\nC");
    EXPECT_EQ(ExtractIfdefSection("GEOMETRY", common, nullptr), "");
}

TEST(GLSLUtilities, BlocksAreFoundWhole)
{
    struct Case
    {
        const char* source;
        const char* result;
        const char* remainder;
    };
    const Case cases[] = {
        // Two blocks of one keyword, and the text between them.
        {"#ifdef VERTEX\na\n#endif\nmid\n#ifdef VERTEX\nb\n#endif\nend", "\na\n\nb\n", "mid\nend"},
        // A nested conditional belongs to the body.
        {"#ifdef VERTEX\n#if X\nx\n#endif\ny\n#endif\nz", "\n#if X\nx\n#endif\ny\n", "z"},
        // Only the start of a longer word.
        {"#ifdef VERTEXLIT\nl\n#endif\n", "", "#ifdef VERTEXLIT\nl\n#endif\n"},
        // The keyword at the very end is no block.
        {"code\n#ifdef VERTEX", "", "code\n#ifdef VERTEX"},
        // Without its #endif the block stays in the text.
        {"#ifdef VERTEX\nv\n", "", "#ifdef VERTEX\nv\n"},
        {"#ifdef VERTEX\na\n#endif\n#ifdef VERTEX\nopen\n", "\na\n", "#ifdef VERTEX\nopen\n"},
        {"no stages", "", "no stages"},
    };
    for (const Case& c : cases)
    {
        std::string rest = "stale";
        EXPECT_EQ(ExtractIfdefSection("VERTEX", c.source, &rest), c.result) << c.source;
        EXPECT_EQ(rest, c.remainder) << c.source;
    }
}

TEST(GLSLUtilities, ArrayNamesAndCapitals)
{
    bool indexZero = false;
    EXPECT_TRUE(IsArrayParameterName("a[0]", 4, 1, &indexZero));
    EXPECT_TRUE(indexZero);
    EXPECT_TRUE(IsArrayParameterName("abc", 3, 4, &indexZero));
    EXPECT_FALSE(indexZero);
    EXPECT_FALSE(IsArrayParameterName("[0]", 3, 0, &indexZero));
    EXPECT_FALSE(indexZero);
    EXPECT_TRUE(IsArrayParameterName("m[0]", 4, 0, nullptr));

    EXPECT_EQ(ToUpperAscii("Transparent+1"), "TRANSPARENT+1");
    EXPECT_EQ(ToUpperAscii("caf\xc3\xa9"), "CAF\xc3\xa9");
}
