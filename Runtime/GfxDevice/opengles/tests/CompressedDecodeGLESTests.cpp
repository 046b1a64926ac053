#include <gtest/gtest.h>

#include <GLES3/gl32.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/tests/CompressedDecodeGLES.h"
#include "Runtime/GfxDevice/opengles/tests/ConsoleCapture.h"
#include "Runtime/GfxDevice/opengles/tests/GLESTextureTest.h"
#include "Runtime/Image/TextureDecompression.h"
#include "Runtime/Image/TextureFormatUtilities.h"

// The CPU decoders against Mesa's own: llvmpipe samples ASTC LDR, so its decode of the same blocks is
// the reference for ours.
namespace
{
using Bytes = std::vector<uint8_t>;
using CompressedDecodeGLES = glestest::TextureTest;

const uint32_t kASTCFormats[6] = {GL_COMPRESSED_RGBA_ASTC_4x4,   GL_COMPRESSED_RGBA_ASTC_5x5,
                                  GL_COMPRESSED_RGBA_ASTC_6x6,   GL_COMPRESSED_RGBA_ASTC_8x8,
                                  GL_COMPRESSED_RGBA_ASTC_10x10, GL_COMPRESSED_RGBA_ASTC_12x12};

// A constant-colour (void-extent) block with 16-bit channels.
Bytes ConstantBlock(uint16_t r, uint16_t g, uint16_t b, uint16_t a)
{
    Bytes block = {0xFC, 0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    for (uint16_t v : {r, g, b, a})
    {
        block.push_back(uint8_t(v));
        block.push_back(uint8_t(v >> 8));
    }
    return block;
}

uint32_t Bits(const uint8_t* block, int first, int count)
{
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value |= uint32_t((block[(first + i) / 8] >> ((first + i) % 8)) & 1) << i;
    return value;
}
void SetBits(uint8_t* block, int first, int count, uint32_t value)
{
    for (int i = 0; i < count; ++i)
    {
        const int bit = first + i;
        block[bit / 8] = uint8_t((block[bit / 8] & ~(1 << (bit % 8))) | (((value >> i) & 1) << (bit % 8)));
    }
}

// A random block as an LDR-only decoder must see it: the endpoint mode of every partition is one of
// the LDR modes (several partitions share one mode, which keeps it readable without the weights),
// and a constant block holds LDR values. The profile turns HDR modes into the error colour, which
// Mesa's decoder does not, so those are left out of the comparison.
void MakeLDR(uint8_t* block, std::mt19937& random)
{
    constexpr uint32_t kLDRModes[] = {0, 1, 4, 5, 6, 8, 9, 10, 12, 13};
    if ((Bits(block, 0, 9) & 0x1FF) == 0x1FC)
    {
        SetBits(block, 9, 1, 0);
        return;
    }
    const bool single = Bits(block, 11, 2) == 0;
    const int modeAt = single ? 13 : 25;
    if (!single)
        SetBits(block, 23, 2, 0);
    const uint32_t mode = Bits(block, modeAt, 4);
    if (mode == 2 || mode == 3 || mode == 7 || mode == 11 || mode == 14 || mode == 15)
        SetBits(block, modeAt, 4, kLDRModes[random() % std::size(kLDRModes)]);
}

Bytes DecodeOurs(TextureFormat format, const Bytes& data, int width, int height)
{
    Bytes rgba(size_t(width) * height * 4, 0xCD);
    EXPECT_TRUE(DecompressNativeTextureFormat(format, kTexFormatRGBA32, width, height, data.data(), data.size(), width,
                                              height, rgba.data()));
    return rgba;
}

// Channels that differ by more than 1, as "x,y channel: ours vs Mesa's" lines (the first few).
std::string Differences(const Bytes& ours, const Bytes& mesa, int width)
{
    std::string lines;
    int shown = 0;
    for (size_t i = 0; i < ours.size() && shown < 6; ++i)
    {
        if (std::abs(int(ours[i]) - int(mesa[i])) <= 1)
            continue;
        const size_t pixel = i / 4;
        lines += std::to_string(pixel % width) + "," + std::to_string(pixel / width) + " c" + std::to_string(i % 4) +
                 ": " + std::to_string(ours[i]) + " vs " + std::to_string(mesa[i]) + "\n";
        ++shown;
    }
    return lines;
}

TEST_F(CompressedDecodeGLES, ASTCBlocksOfEveryEdgeDecodeAsMesaDecodesThem)
{
    std::mt19937 random(5656);
    for (int e = 0; e < 6; ++e)
    {
        const TextureFormat format = TextureFormat(kTexFormatASTCRGBA4x4 + e);
        ASSERT_TRUE(GraphicsCapsInstance()->supportsTextureFormat[format]) << format;
        const int edge = ASTCBlockEdge(format);
        // Three blocks across, two down, cut short on the right so the last column is partial.
        const int width = 3 * edge - 1, height = 2 * edge;
        Bytes data;
        const Bytes constants[] = {ConstantBlock(0, 0, 0, 0xFFFF), ConstantBlock(0xFFFF, 0x8000, 0x1234, 0x7FFF),
                                   ConstantBlock(0x00FF, 0xFF00, 0xFFFF, 0)};
        for (const Bytes& block : constants)
            data.insert(data.end(), block.begin(), block.end());
        for (int i = 0; i < 3; ++i)
        {
            for (int b = 0; b < 16; ++b)
                data.push_back(uint8_t(random()));
            MakeLDR(data.data() + data.size() - 16, random);
        }
        ASSERT_EQ(int64_t(data.size()), ComputeImageSize(width, height, format));
        const Bytes mesa = glestest::DecodeThroughGL(kASTCFormats[e], data.data(), data.size(), width, height);
        device->ResetCachedState();
        ASSERT_EQ(mesa.size(), size_t(width) * height * 4) << format;
        const Bytes ours = DecodeOurs(format, data, width, height);
        EXPECT_EQ(Differences(ours, mesa, width), "") << "edge " << edge;
    }
}

TEST_F(CompressedDecodeGLES, RandomASTCBlocksDecodeAsMesaDecodesThem)
{
    std::mt19937 random(66);
    for (int e = 0; e < 6; ++e)
    {
        const TextureFormat format = TextureFormat(kTexFormatASTCRGBA4x4 + e);
        const int edge = ASTCBlockEdge(format);
        const int width = 8 * edge, height = 8 * edge;
        Bytes data(size_t(ComputeImageSize(width, height, format)));
        for (uint8_t& b : data)
            b = uint8_t(random());
        for (size_t block = 0; block < data.size(); block += 16)
            MakeLDR(data.data() + block, random);
        const Bytes mesa = glestest::DecodeThroughGL(kASTCFormats[e], data.data(), data.size(), width, height);
        device->ResetCachedState();
        ASSERT_FALSE(mesa.empty());
        EXPECT_EQ(Differences(DecodeOurs(format, data, width, height), mesa, width), "") << "edge " << edge;
    }
}

TEST_F(CompressedDecodeGLES, AnUnsupportedASTCFormatUploadsThroughTheFallbackWithOneWarning)
{
    GraphicsCaps& caps = *GraphicsCapsInstance();
    const TextureFormat format = kTexFormatASTCRGBA4x4;
    std::mt19937 random(7);
    Bytes data = ConstantBlock(0x4000, 0x8000, 0xC000, 0xFFFF);
    for (int b = 0; b < 3 * 16; ++b)
        data.push_back(uint8_t(random()));
    for (size_t block = 16; block < data.size(); block += 16)
        MakeLDR(data.data() + block, random);
    const Bytes mesa = glestest::DecodeThroughGL(kASTCFormats[0], data.data(), data.size(), 8, 8);
    device->ResetCachedState();
    ASSERT_FALSE(mesa.empty());

    caps.supportsTextureFormat[format] = false;
    ConsoleCapture console;
    const TextureID id = Upload(format, data, 8, 8);
    caps.supportsTextureFormat[format] = true;
    EXPECT_EQ(console.Text(), "WARNING: ASTC texture format is not supported, decompressing texture\n");
    EXPECT_EQ(Differences(ReadTexels(id, 0, 0, 0, 8, 8), mesa, 8), "");
}
} // namespace
