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
        EXPECT_EQ(GetBytesPerPixel(format), expected) << code;
        EXPECT_EQ(IsSupportedImageFormat(format), expected != 0) << code;
        EXPECT_EQ(IsHalfFloatTextureFormat(format), code >= 15 && code <= 17) << code;
        EXPECT_EQ(IsFloatTextureFormat(format), code == 6 || code == 18 || code == 19 || code == 20 || code == 23)
            << code;
    }
    EXPECT_EQ(GetBytesPerPixel(kTexFormatABGR32), 4);
    EXPECT_EQ(GetRowBytesFromWidthAndFormat(5, kTexFormatRGB24), 15);
    EXPECT_EQ(GetRowBytesFromWidthAndFormat(1 << 30, kTexFormatRGBAFloat), int64_t{1} << 34);
    EXPECT_EQ(GetRowBytesFromWidthAndFormat(8, static_cast<TextureFormat>(10)), 0);
}

TEST(TextureFormatUtilities, PredicatesOverEveryCode)
{
    const std::set<int> alpha = {1,  2,  4,  5,  6,  9,  11, 12, 13, 14, 17, 20, 25,
                                 31, 33, 36, 46, 47, 54, 55, 56, 57, 58, 59, 61};
    const std::set<int> invalid = {0, 28, 29, 37, 38, 39, 40, 62, 63};
    for (int code = 0; code <= 63; ++code)
    {
        const TextureFormat format = static_cast<TextureFormat>(code);
        const bool compressed = (code >= 10 && code <= 12) || (code >= 24 && code <= 36) || (code >= 41 && code <= 59);
        const bool fourByFour = (code >= 10 && code <= 12) || (code >= 24 && code <= 29) ||
                                (code >= 34 && code <= 36) || (code >= 41 && code <= 47);
        EXPECT_EQ(HasAlphaTextureFormat(format), alpha.count(code) == 1) << code;
        EXPECT_EQ(IsValidTextureFormat(format), invalid.count(code) == 0) << code;
        EXPECT_EQ(IsCompressedTextureFormat(format), compressed) << code;
        EXPECT_EQ(GetTextureFormatBlockSize(format), fourByFour ? 4 : 1) << code;
        EXPECT_EQ(IsHDRTextureFormat(format), (code >= 15 && code <= 20) || code == 6 || code == 23 || code == 24)
            << code;
        EXPECT_EQ(GetTextureFormatPaddingBytes(format), compressed ? 0 : GetBytesPerPixel(format)) << code;
    }
    EXPECT_EQ(GetMinimumCompressedLevelSize(TextureFormat(60)), 8);
    EXPECT_EQ(GetMinimumCompressedLevelSize(TextureFormat(61)), 8);
    EXPECT_EQ(ComputeMipChainSize(64, 64, kTexFormatRGBA32, 7), 21844);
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
        {kTexFormatDXT5Crunched, 4, 4, 0, 1}, {kTexFormatPVRTCRGB2, 24, 8, 48, 16},
        {TextureFormat(60), 1, 1, 8, 8},      {TextureFormat(61), 2, 9, 36, 8},
        {kTexFormatEACR, 5, 5, 32, 4},        {TextureFormat(22), 4, 4, 0, 1},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ComputeImageSize(c.width, c.height, TextureFormat(c.format)), c.bytes) << c.format;
        EXPECT_EQ(GetMinimumCompressedLevelSize(TextureFormat(c.format)), c.minDimension) << c.format;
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

TEST(TextureFormatUtilities, SizesMipCountsAndChains)
{
    const struct
    {
        int width, height, format;
        int64_t bytes;
    } sizes[] = {
        {1, 1, 10, 8},  {1, 1, 12, 16}, {5, 5, 48, 64}, {5, 5, 49, 16}, {1, 1, 30, 32},
        {1, 1, 32, 32}, {3, 3, 34, 8},  {3, 3, 43, 16}, {3, 2, 21, 12}, {-1, 4, 4, 0},
    };
    for (const auto& c : sizes)
        EXPECT_EQ(ComputeImageSize(c.width, c.height, TextureFormat(c.format)), c.bytes)
            << c.width << "x" << c.height << " format " << c.format;

    const struct
    {
        int width, height, depth, levels;
    } counts[] = {{0, 0, 0, 0}, {1, 1, 1, 1}, {256, 64, 1, 9}, {300, 1, 1, 9}, {1, 1, 1024, 11}, {3, 0, 0, 2}};
    for (const auto& c : counts)
        EXPECT_EQ(ComputeMipCount(c.width, c.height, c.depth), c.levels)
            << c.width << "x" << c.height << "x" << c.depth;

    // An empty edge has no chain, however many levels are asked for.
    EXPECT_EQ(ComputeMipChainSize(0, 8, kTexFormatRGBA32, 4), 0);
    EXPECT_EQ(ComputeMipChainSize(8, 0, kTexFormatDXT1, 4), 0);
    EXPECT_EQ(ComputeFullMipChainSize(4, 4, kTexFormatRGBA32), 64 + 16 + 4);
    EXPECT_EQ(ComputeFullMipChainSize(8, 2, kTexFormatDXT1), (2 + 1 + 1 + 1) * 8);
}
