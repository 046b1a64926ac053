#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Platform/ASTC/ASTCKit.h"
#include "Runtime/Core/Logging/ConsoleOutput.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Image/TextureDecompression.h"

namespace
{
template <class Print> std::string Printed(Print print)
{
    FILE* file = std::tmpfile();
    SetConsoleOutputStream(file);
    print();
    SetConsoleOutputStream(nullptr);
    std::string text(256, '\0');
    std::rewind(file);
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fclose(file);
    return text;
}

std::string PrintedWarning(int format)
{
    return Printed([format] { PrintDecompressionWarning(TextureFormat(format)); });
}

// An ASTC constant-colour block covering everything, in 16-bit channels.
std::vector<uint8_t> ASTCConstantBlock(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return {0xFC, 0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, r, 0, g, 0, b, 0, a};
}
} // namespace

TEST(TextureDecompression, OnlyCompressedFormatsTheDeviceLacksAreUnsupported)
{
    GraphicsCaps& caps = *GraphicsCapsInstance();
    const GraphicsCaps saved = caps;
    for (int format = 0; format < kTextureFormatCount; ++format)
        caps.supportsTextureFormat[format] = false;
    caps.supportsTextureFormat[kTexFormatETC2RGB] = true;
    const struct
    {
        int format;
        bool unsupported;
    } cases[] = {{kTexFormatRGBA32, false},      {kTexFormatRGBAHalf, false}, {37, false},
                 {kTexFormatDXT1, true},         {kTexFormatPVRTCRGB4, true}, {kTexFormatETC2RGB, false},
                 {kTexFormatASTCRGBA12x12, true}};
    for (const auto& c : cases)
        EXPECT_EQ(IsCompressedFormatUnsupported(TextureFormat(c.format)), c.unsupported) << c.format;
    caps = saved;
}

TEST(TextureDecompression, TheWarningNamesTheFormatsFamily)
{
    const struct
    {
        int format;
        const char* family;
    } cases[] = {{10, "DXT"},  {12, "DXT"},  {30, "PVRTC"},    {33, "PVRTC"},   {34, "ETC"},
                 {36, "ATC"},  {41, "EAC"},  {44, "EAC"},      {45, "ETC2"},    {47, "ETC2"},
                 {48, "ASTC"}, {59, "ASTC"}, {24, "BC6H/BC7"}, {27, "BC4/BC5"}, {29, "Crunch"}};
    for (const auto& c : cases)
        EXPECT_EQ(PrintedWarning(c.format),
                  std::string("WARNING: ") + c.family + " texture format is not supported, decompressing texture\n")
            << c.format;
    EXPECT_EQ(PrintedWarning(60), "WARNING: Compressed texture format (60) is not supported, decompressing texture\n");
}

TEST(TextureDecompression, DecodableFamiliesDecodeAndOthersLeaveTheDestinationAlone)
{
    // One flat ETC block (individual mode, grey 0x88 + 2) and a 2 x 2 PVRTC grid of opaque red, its upper
    // colour, selected by modulation 3 throughout.
    const std::vector<uint8_t> etc = {0x88, 0x88, 0x88, 0, 0, 0, 0, 0};
    std::vector<uint8_t> pvrtc(32, 0);
    for (size_t block = 0; block < 4; ++block)
    {
        std::fill_n(pvrtc.begin() + block * 8, 4, uint8_t{0xFF});
        pvrtc[block * 8 + 7] = 0xFC;
    }
    // Alpha block: base 77, multiplier 0.
    const std::vector<uint8_t> etcRGBA8 = {77, 0, 0, 0, 0, 0, 0, 0, 0x88, 0x88, 0x88, 0, 0, 0, 0, 0};
    const struct
    {
        int format;
        const std::vector<uint8_t>& source;
        std::vector<uint8_t> pixel;
    } decodable[] = {
        {kTexFormatETCRGB4, etc, {138, 138, 138, 255}},       {kTexFormatETC2RGB, etc, {138, 138, 138, 255}},
        {kTexFormatETC2RGBA1, etc, {140, 140, 140, 255}}, // no individual mode: base 5-bit 17, no modifier
        {kTexFormatETC2RGBA8, etcRGBA8, {138, 138, 138, 77}}, {kTexFormatPVRTCRGB4, pvrtc, {255, 0, 0, 255}},
        {kTexFormatPVRTCRGBA2, pvrtc, {255, 0, 0, 255}},
    };
    for (const auto& c : decodable)
    {
        std::vector<uint8_t> destination(4 * 4 * 4, 0xCD);
        ASSERT_TRUE(DecompressNativeTextureFormat(TextureFormat(c.format), kTexFormatRGBA32, 3, 3, c.source.data(),
                                                  c.source.size(), 4, 3, destination.data()))
            << c.format;
        EXPECT_EQ(std::vector<uint8_t>(destination.begin() + 4 * 5, destination.begin() + 4 * 6), c.pixel) << c.format;
        // Rows are 4 pixels apart and only 3 of them exist.
        EXPECT_EQ(std::vector<uint8_t>(destination.begin() + 4 * 12, destination.end()), std::vector<uint8_t>(16, 0xCD))
            << c.format;

        std::vector<uint8_t> untouched(64, 0xCD);
        EXPECT_FALSE(DecompressNativeTextureFormat(TextureFormat(c.format), kTexFormatRGBA32, 3, 3, c.source.data(),
                                                   c.source.size() - 1, 4, 4, untouched.data()))
            << "short " << c.format;
        EXPECT_EQ(untouched, std::vector<uint8_t>(64, 0xCD)) << c.format;
    }

    const std::vector<uint8_t> anyData(64, 0x5A);
    for (int format : {kTexFormatDXT1, kTexFormatDXT5, kTexFormatBC7, kTexFormatATCRGB4, kTexFormatEACR,
                       kTexFormatDXT5Crunched, kTexFormatRGBA32})
    {
        std::vector<uint8_t> destination(64, 0xCD);
        EXPECT_FALSE(DecompressNativeTextureFormat(TextureFormat(format), kTexFormatRGBA32, 4, 4, anyData.data(),
                                                   anyData.size(), 4, 4, destination.data()))
            << format;
        EXPECT_EQ(destination, std::vector<uint8_t>(64, 0xCD)) << format;
    }
}

TEST(TextureDecompression, ASTCLevelsDecodeBlockByBlockThroughTheKit)
{
    // 5 x 5 with 4 x 4 blocks: four blocks, 5 rows of 20 bytes.
    std::vector<uint8_t> source;
    const uint8_t greys[4] = {10, 20, 30, 40};
    for (uint8_t grey : greys)
    {
        const std::vector<uint8_t> block = ASTCConstantBlock(grey, grey, grey, 255);
        source.insert(source.end(), block.begin(), block.end());
    }
    std::vector<uint8_t> destination(5 * 5 * 4 + 8, 0xCD);
    ASSERT_TRUE(DecompressNativeTextureFormat(kTexFormatASTCRGB4x4, kTexFormatRGBA32, 5, 5, source.data(),
                                              source.size(), 5, 5, destination.data()));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(destination[size_t(y * 5 + x) * 4], greys[(y / 4) * 2 + x / 4]) << x << "," << y;
    EXPECT_EQ(std::vector<uint8_t>(destination.end() - 8, destination.end()), std::vector<uint8_t>(8, 0xCD));

    std::vector<uint8_t> untouched(16, 0xCD);
    EXPECT_FALSE(DecompressNativeTextureFormat(kTexFormatASTCRGB4x4, kTexFormatRGBA32, 5, 5, source.data(), 63, 5, 5,
                                               untouched.data()));
    EXPECT_EQ(untouched, std::vector<uint8_t>(16, 0xCD));

    // The alpha group of 12 x 12 blocks: one block covers a 12 x 12 level.
    const std::vector<uint8_t> block = ASTCConstantBlock(1, 2, 3, 4);
    std::vector<uint8_t> big(12 * 12 * 4);
    ASSERT_TRUE(DecompressNativeTextureFormat(kTexFormatASTCRGBA12x12, kTexFormatRGBA32, 12, 12, block.data(),
                                              block.size(), 12, 12, big.data()));
    EXPECT_EQ(std::vector<uint8_t>(big.end() - 4, big.end()), (std::vector<uint8_t>{1, 2, 3, 4}));

    // Internal errors of the kit print their line once the decompressor has set the kit up.
    const std::string error = Printed(
        [&block]
        {
            astc::SymbolicBlock symbolic;
            astc::PhysicalToSymbolic({4, 4, 2}, block.data(), symbolic);
        });
    EXPECT_EQ(error.rfind("ASTCenc: Internal error: File=", 0), 0u) << error;
    EXPECT_NE(error.find(" Line="), std::string::npos) << error;
}
