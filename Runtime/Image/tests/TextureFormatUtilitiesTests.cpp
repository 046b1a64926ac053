#include <gtest/gtest.h>

#include <set>

#include "Runtime/Image/TextureFormatUtilities.h"

namespace
{
TEST(TextureFormatUtilities, SizesOfEveryFormatNumber)
{
    const std::set<int> twoBytes = {2, 7, 9, 13, 15, 21};
    const std::set<int> fourBytes = {4, 5, 14, 16, 18};
    for (int code = 0; code <= 61; ++code)
    {
        const TextureFormat format = static_cast<TextureFormat>(code);
        int expected = 0;
        if (code == 1)
            expected = 1;
        else if (twoBytes.count(code))
            expected = 2;
        else if (code == 3 || code == 8)
            expected = 3;
        else if (fourBytes.count(code))
            expected = 4;
        else if (code == 17 || code == 19)
            expected = 8;
        else if (code == 23)
            expected = 12;
        else if (code == 6 || code == 20)
            expected = 16;
        EXPECT_EQ(GetBytesFromTextureFormat(format), expected) << code;
        EXPECT_EQ(IsSupportedImageFormat(format), expected != 0) << code;
        EXPECT_EQ(IsHalfFormat(format), code >= 15 && code <= 17) << code;
        EXPECT_EQ(IsFloatFormat(format), code == 6 || code == 18 || code == 19 || code == 20 || code == 23) << code;
    }
    EXPECT_EQ(GetBytesFromTextureFormat(kTexFormatABGR32), 4);
    EXPECT_EQ(GetRowBytesFromWidthAndFormat(5, kTexFormatRGB24), 15);
    EXPECT_EQ(GetRowBytesFromWidthAndFormat(1 << 30, kTexFormatRGBAFloat), int64_t{1} << 34);
    EXPECT_EQ(GetRowBytesFromWidthAndFormat(8, static_cast<TextureFormat>(10)), 0);
}

TEST(TextureFormatUtilities, AlphaFormats)
{
    for (TextureFormat format :
         {kTexFormatAlpha8, kTexFormatARGB4444, kTexFormatRGBA32, kTexFormatARGB32, kTexFormatARGBFloat,
          kTexFormatRGBA4444, kTexFormatBGRA32, kTexFormatRGBAHalf, kTexFormatRGBAFloat, kTexFormatABGR32})
        EXPECT_TRUE(HasAlphaTextureFormat(format)) << format;
    for (TextureFormat format : {kTexFormatRGB24, kTexFormatRGB565, kTexFormatBGR24, kTexFormatR16, kTexFormatRHalf,
                                 kTexFormatRGHalf, kTexFormatRFloat, kTexFormatRGFloat, kTexFormatRGBFloat})
        EXPECT_FALSE(HasAlphaTextureFormat(format)) << format;
}
} // namespace

TEST(TextureFormatUtilities, LevelSizesCountWholeBlocks)
{
    const struct
    {
        int format, width, height;
        int64_t bytes;
        int minDimension;
    } cases[] = {
        {kTexFormatRGBA32, 3, 2, 24, 1},      {kTexFormatRGBA32, 0, 2, 0, 1},
        {kTexFormatDXT1, 4, 4, 8, 4},         {kTexFormatDXT5, 5, 4, 32, 4},
        {kTexFormatETC2RGB, 6, 6, 32, 4},     {kTexFormatETC2RGBA8, 1, 1, 16, 4},
        {kTexFormatPVRTCRGB2, 1, 1, 32, 16},  {kTexFormatPVRTCRGBA4, 16, 16, 128, 8},
        {kTexFormatASTCRGB4x4, 5, 5, 64, 1},  {kTexFormatASTCRGBA12x12, 13, 12, 32, 1},
        {kTexFormatDXT5Crunched, 4, 4, 0, 1},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ImageSizeBytes(c.width, c.height, TextureFormat(c.format)), c.bytes) << c.format;
        EXPECT_EQ(MinBlockDimension(TextureFormat(c.format)), c.minDimension) << c.format;
    }
}

TEST(TextureFormatUtilities, ASTCEdgesRepeatInBothGroupsOfSix)
{
    const int32_t edges[6] = {4, 5, 6, 8, 10, 12};
    for (int i = 0; i < 12; ++i)
    {
        const TextureFormat format = TextureFormat(kTexFormatASTCRGB4x4 + i);
        EXPECT_TRUE(IsASTCTextureFormat(format)) << format;
        EXPECT_EQ(ASTCBlockEdge(format), edges[i % 6]) << format;
    }
    for (const TextureFormat format : {kTexFormatETC2RGBA8, TextureFormat(60), kTexFormatRGBA32})
    {
        EXPECT_FALSE(IsASTCTextureFormat(format)) << format;
        EXPECT_EQ(ASTCBlockEdge(format), 0) << format;
    }
}
