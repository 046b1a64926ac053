#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Runtime/Image/DecodeBlockRegion.h"
#include "Runtime/Image/ImagePixels.h"
#include "Runtime/Image/PixelAccess.h"
#include "Runtime/Image/TextureFormatUtilities.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
using Bytes = std::vector<uint8_t>;
constexpr TextureFormat kASTC5x5 = TextureFormat(49);

const char* const kReadMessage = "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8, "
                                 "RGBAFloat, RGBAHalf or one of supported compressed formats.";
const char* const kStoreMessage =
    "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24, Alpha8 or one of float formats";

Bytes RandomPixels(int32_t width, int32_t height, TextureFormat format, unsigned seed)
{
    std::mt19937 random(seed);
    Bytes bytes(size_t(width) * height * GetBytesPerPixel(format));
    for (uint8_t& b : bytes)
        b = uint8_t(random());
    // Float channels from random bits would be NaNs and infinities; keep them in [0, 1].
    if (IsFloatTextureFormat(format) || IsHalfFloatTextureFormat(format))
        for (size_t i = 0; i < bytes.size() / GetBytesPerPixel(format); ++i)
            SetPixelFromColor(&bytes[i * GetBytesPerPixel(format)],
                              ColorRGBAf(float(random() % 256) / 255, float(random() % 256) / 255,
                                         float(random() % 256) / 255, float(random() % 256) / 255),
                              format);
    return bytes;
}

// Flat ETC1 blocks in individual mode, table 0, all indices 0: grey nibble n decodes to n x 17 + 2.
Bytes FlatETCLevel(int32_t blocksWide, int32_t blocksHigh)
{
    Bytes blocks;
    for (int i = 0; i < blocksWide * blocksHigh; ++i)
    {
        const uint8_t both = uint8_t((i + 1) << 4 | (i + 1));
        blocks.insert(blocks.end(), {both, both, both, 0, 0, 0, 0, 0});
    }
    return blocks;
}

uint8_t FlatETCGrey(int32_t x, int32_t y, int32_t blocksWide)
{
    return uint8_t(((y / 4) * blocksWide + x / 4 + 1) * 17 + 2);
}

// An ASTC block of one colour over its whole footprint, given in 16-bit channels.
Bytes ASTCConstantBlock(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return {0xFC, 0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, r, 0, g, 0, b, 0, a};
}
} // namespace

TEST(PixelAccess, StoresAndReadsTheFormatsChannels)
{
    uint8_t packed[2];
    SetPixelFromColor(packed, ColorRGBAf(1.0f, 0.5f, 0.0f, 1.0f), kTexFormatRGB565);
    const uint32_t word = packed[0] | (packed[1] << 8);
    EXPECT_EQ(word >> 11, 31u);
    EXPECT_EQ((word >> 5) & 63, 32u);
    EXPECT_EQ(word & 31, 0u);
    const ColorRGBAf read = GetPixelAsColor(packed, kTexFormatRGB565);
    EXPECT_EQ(read.r, 1.0f);
    EXPECT_NEAR(read.g, 0.5079365f, 1e-6f);
    EXPECT_EQ(read.b, 0.0f);
    EXPECT_EQ(read.a, 1.0f);

    uint8_t argb[16];
    SetPixelFromColor(argb, ColorRGBAf(0.2f, 0.4f, 0.6f, 0.8f), kTexFormatARGBFloat);
    float first;
    std::memcpy(&first, argb, 4);
    EXPECT_EQ(first, 0.8f); // alpha leads
    EXPECT_EQ(GetPixelAsColor(argb, kTexFormatARGBFloat), ColorRGBAf(0.2f, 0.4f, 0.6f, 0.8f));

    uint8_t untouched[4] = {1, 2, 3, 4};
    LogCapture log;
    SetPixelFromColor(untouched, ColorRGBAf(0, 0, 0, 0), kTexFormatDXT1);
    EXPECT_TRUE(log.Contains(kStoreMessage));
    EXPECT_EQ(GetPixelAsColor32(untouched, kTexFormatDXT5), ColorRGBA32(255, 255, 255, 255));
    EXPECT_TRUE(log.Contains(kReadMessage));
    EXPECT_EQ(untouched[0], 1);
}

TEST(GetImagePixels, RectangleChecksReportTheLastBoundViolated)
{
    const Bytes pixels = RandomPixels(4, 4, kTexFormatRGBA32, 1);
    const struct
    {
        int x, y, width, height;
        const char* message;
    } cases[] = {
        {0, 0, 0, 2, "Width and height must be positive"},
        {0, 0, 2, -1, "Width and height must be positive"},
        {-1, 0, 2, 2, "Texture rectangle is out of bounds (-1 < 0)"},
        {-1, -2, 2, 2, "Texture rectangle is out of bounds (-2 < 0)"},
        {3, 0, 2, 2, "Texture rectangle is out of bounds (3 + 2 > 4)"},
        {-1, 3, 2, 2, "Texture rectangle is out of bounds (3 + 2 > 4)"},
        {3, 4, 1, 1, "Texture rectangle is out of bounds (4 + 1 > 4)"},
    };
    for (const auto& c : cases)
    {
        std::vector<ColorRGBAf> colors(4, ColorRGBAf(9, 9, 9, 9));
        std::vector<ColorRGBA32> colors32(4, ColorRGBA32(9, 9, 9, 9));
        LogCapture log;
        EXPECT_FALSE(GetImagePixels(pixels.data(), 4, 4, kTexFormatRGBA32, c.x, c.y, c.width, c.height, colors.data()));
        EXPECT_FALSE(
            GetImagePixels32(pixels.data(), 4, 4, kTexFormatRGBA32, c.x, c.y, c.width, c.height, colors32.data()));
        const auto entries = log.Entries();
        ASSERT_EQ(entries.size(), 2u) << c.message;
        for (const auto& entry : entries)
            EXPECT_EQ(entry.message.rfind(std::string(c.message), 0), 0u) << entry.message;
        EXPECT_EQ(colors, std::vector<ColorRGBAf>(4, ColorRGBAf(9, 9, 9, 9)));
        EXPECT_EQ(colors32, std::vector<ColorRGBA32>(4, ColorRGBA32(9, 9, 9, 9)));
    }
}

TEST(GetImagePixels, DirectFormatsReadAsThePixelReadersDo)
{
    const TextureFormat formats[] = {kTexFormatAlpha8, kTexFormatRGB24,  kTexFormatRGBA32,   kTexFormatARGB32,
                                     kTexFormatRGB565, kTexFormatBGRA32, kTexFormatRGBAHalf, kTexFormatRGBAFloat};
    for (const TextureFormat format : formats)
    {
        const Bytes pixels = RandomPixels(5, 4, format, unsigned(format));
        std::vector<ColorRGBAf> colors(6);
        std::vector<ColorRGBA32> colors32(6);
        ASSERT_TRUE(GetImagePixels(pixels.data(), 5, 4, format, 2, 1, 3, 2, colors.data())) << format;
        ASSERT_TRUE(GetImagePixels32(pixels.data(), 5, 4, format, 2, 1, 3, 2, colors32.data())) << format;
        for (int i = 0; i < 6; ++i)
        {
            const uint8_t* pixel = &pixels[size_t((1 + i / 3) * 5 + 2 + i % 3) * GetBytesPerPixel(format)];
            EXPECT_EQ(colors[size_t(i)], GetPixelAsColor(pixel, format)) << format << " pixel " << i;
            EXPECT_EQ(colors32[size_t(i)], GetPixelAsColor32(pixel, format)) << format << " pixel " << i;
        }
    }
    // Formats with per-pixel access but no rectangle reader, and compressed ones without a decoder.
    for (const TextureFormat format : {kTexFormatBGR24, kTexFormatRGBFloat, kTexFormatDXT1})
    {
        const Bytes pixels(4 * 4 * 16, 0);
        ColorRGBAf color;
        LogCapture log;
        EXPECT_FALSE(GetImagePixels(pixels.data(), 4, 4, format, 0, 0, 1, 1, &color)) << format;
        EXPECT_TRUE(log.Contains(kReadMessage)) << format;
    }
}

TEST(GetImagePixels, CompressedLevelsDecodeOnlyTheBlocksTheRectangleTouches)
{
    // 12 x 8 ETC: 3 x 2 blocks, each its own grey. The rectangle crosses four of them.
    const Bytes etc = FlatETCLevel(3, 2);
    std::vector<ColorRGBA32> colors(6 * 5);
    ASSERT_TRUE(GetImagePixels32(etc.data(), 12, 8, kTexFormatETCRGB4, 3, 2, 6, 5, colors.data()));
    for (int i = 0; i < 30; ++i)
    {
        const uint8_t grey = FlatETCGrey(3 + i % 6, 2 + i / 6, 3);
        EXPECT_EQ(colors[size_t(i)], ColorRGBA32(grey, grey, grey, 255)) << i;
    }
    const DecodedBlockRegion region = DecodeBlockRegion(etc.data(), 12, 8, kTexFormatETCRGB4, 5, 5, 1, 1);
    ASSERT_TRUE(region.IsValid());
    EXPECT_EQ(region.x, 4);
    EXPECT_EQ(region.y, 4);
    EXPECT_EQ(region.width, 4);
    EXPECT_EQ(region.rows, 4);
    const ColorRGBAf one = GetImagePixel(etc.data(), 12, 8, kTexFormatETCRGB4, false, 11, 7);
    EXPECT_EQ(one.r, FlatETCGrey(11, 7, 3) / 255.0f);

    // ASTC 5 x 5 blocks over a 10 x 10 level: a 2 x 2 read at the centre meets all four blocks.
    Bytes astc;
    const uint8_t greys[4] = {10, 20, 30, 40};
    for (uint8_t grey : greys)
    {
        const Bytes block = ASTCConstantBlock(grey, grey, grey, 255);
        astc.insert(astc.end(), block.begin(), block.end());
    }
    ColorRGBA32 centre[4];
    ASSERT_TRUE(GetImagePixels32(astc.data(), 10, 10, kASTC5x5, 4, 4, 2, 2, centre));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(centre[i].r, greys[i]) << i;
    // Without a half-pixel offset the centre coordinate lands on a pixel; half a pixel below it the
    // four blocks blend equally.
    const ColorRGBAf blended = GetImagePixelBilinear(astc.data(), 10, 10, kASTC5x5, true, 0.5f, 0.5f);
    EXPECT_NEAR(blended.r * 255.0f, 40.0f, 1e-3f); // (5, 5) is block 3's first pixel
    const ColorRGBAf between = GetImagePixelBilinear(astc.data(), 10, 10, kASTC5x5, true, 0.45f, 0.45f);
    EXPECT_NEAR(between.r * 255.0f, 25.0f, 1e-3f);

    // PVRTC decodes only as a whole image.
    const Bytes pvrtc(size_t(ComputeImageSize(8, 8, kTexFormatPVRTCRGBA4)), 0);
    std::vector<ColorRGBA32> all(64);
    EXPECT_TRUE(GetImagePixels32(pvrtc.data(), 8, 8, kTexFormatPVRTCRGBA4, 0, 0, 8, 8, all.data()));
    LogCapture log;
    EXPECT_FALSE(GetImagePixels32(pvrtc.data(), 8, 8, kTexFormatPVRTCRGBA4, 0, 0, 4, 4, all.data()));
    EXPECT_TRUE(log.Contains(kReadMessage));
}

TEST(GetImagePixel, AddressingWrapsOrClampsAndUnsupportedFormatsReadWhite)
{
    Bytes row(4);
    for (int x = 0; x < 4; ++x)
        row[size_t(x)] = uint8_t(10 * (x + 1));
    const struct
    {
        int x;
        bool clamp;
        int column;
    } cases[] = {{-1, false, 3}, {-1, true, 0},  {5, false, 1}, {5, true, 3},
                 {-5, false, 3}, {-8, false, 0}, {2, true, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(GetImagePixel(row.data(), 4, 1, kTexFormatAlpha8, c.clamp, c.x, 0).a, row[size_t(c.column)] / 255.0f)
            << c.x << (c.clamp ? " clamped" : " wrapped");
    EXPECT_EQ(AddressImagePixel(-3, 0, false), 0);
    EXPECT_EQ(AddressImagePixel(7, 0, true), 0);

    LogCapture log;
    EXPECT_EQ(GetImagePixel(row.data(), 4, 1, kTexFormatDXT1, false, 0, 0), ColorRGBAf(1, 1, 1, 1));
    EXPECT_EQ(GetImagePixelBilinear(row.data(), 4, 1, kTexFormatBC7, false, 0, 0), ColorRGBAf(1, 1, 1, 1));
    EXPECT_EQ(log.Count(kReadMessage), 2);

    // No half-pixel offset: u = 0.375 on a 4-wide image is halfway between columns 1 and 2.
    const ColorRGBAf half = GetImagePixelBilinear(row.data(), 4, 1, kTexFormatAlpha8, true, 0.375f, 0.0f);
    EXPECT_NEAR(half.a * 255.0f, 25.0f, 1e-4f);
    // Past the last column the second sample wraps to column 0 or stays on column 3.
    EXPECT_NEAR(GetImagePixelBilinear(row.data(), 4, 1, kTexFormatAlpha8, false, 0.875f, 0.0f).a * 255.0f, 25.0f,
                1e-4f);
    EXPECT_NEAR(GetImagePixelBilinear(row.data(), 4, 1, kTexFormatAlpha8, true, 0.875f, 0.0f).a * 255.0f, 40.0f, 1e-4f);
}

TEST(SetImagePixels, ChecksComeInOrderAndFailuresWriteNothing)
{
    const std::vector<ColorRGBAf> colors(4, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
    const struct
    {
        TextureFormat format;
        int x, y, width, height, count;
        const char* message;
    } cases[] = {
        {kTexFormatDXT1, 0, 0, 0, 0, 0, kStoreMessage},
        {kTexFormatRGBA32, 0, 0, 0, 1, 4, "Width and height must be positive"},
        {kTexFormatRGBA32, -1, 0, 2, 2, 3, "Array size must be at least width*height"},
        {kTexFormatRGBA32, -1, 0, 2, 2, 4, "Texture rectangle is out of bounds"},
        {kTexFormatRGBA32, 3, 3, 2, 2, 4, "Texture rectangle is out of bounds"},
        {kTexFormatBGRA32, 0, 0, 2, 2, 4, kStoreMessage},
    };
    for (const auto& c : cases)
    {
        Bytes pixels(4 * 4 * 4, 0x5A);
        LogCapture log;
        EXPECT_FALSE(
            SetImagePixels(pixels.data(), 4, 4, c.format, c.x, c.y, c.width, c.height, c.count, colors.data()));
        ASSERT_EQ(log.Entries().size(), 1u) << c.message;
        EXPECT_EQ(log.Entries()[0].message.rfind(c.message, 0), 0u) << log.Entries()[0].message;
        EXPECT_EQ(pixels, Bytes(4 * 4 * 4, 0x5A));
    }
}

TEST(SetImagePixels, WritesTheRectangleRowByRow)
{
    Bytes pixels(4 * 3 * 4, 0);
    const std::vector<ColorRGBAf> colors = {
        {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 0}, {0, 0, 0, 1}, {0.5f, 0.5f, 0.5f, 0.5f}, {9, 9, 9, 9}};
    ASSERT_TRUE(SetImagePixels(pixels.data(), 4, 3, kTexFormatRGBA32, 1, 1, 3, 2, 7, colors.data()));
    std::vector<ColorRGBAf> back(6);
    ASSERT_TRUE(GetImagePixels(pixels.data(), 4, 3, kTexFormatRGBA32, 1, 1, 3, 2, back.data()));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(back[size_t(i)], colors[size_t(i)]) << i;
    EXPECT_EQ(pixels[size_t((2 * 4 + 3) * 4)], 128);                     // 0.5 x 255 + 0.5
    EXPECT_EQ(Bytes(pixels.begin(), pixels.begin() + 20), Bytes(20, 0)); // row 0 and pixel (0, 1)

    // Alpha8 keeps only the alpha; half formats keep values exactly representable.
    uint8_t alpha = 0;
    const ColorRGBAf seeThrough(1, 1, 1, 0.2f);
    ASSERT_TRUE(SetImagePixels(&alpha, 1, 1, kTexFormatAlpha8, 0, 0, 1, 1, 1, &seeThrough));
    EXPECT_EQ(alpha, 51);
    uint8_t halves[4];
    const ColorRGBAf quarter(0.25f, 0.75f, 0, 0);
    ASSERT_TRUE(SetImagePixels(halves, 1, 1, kTexFormatRGHalf, 0, 0, 1, 1, 1, &quarter));
    EXPECT_EQ(GetPixelAsColor(halves, kTexFormatRGHalf), ColorRGBAf(0.25f, 0.75f, 1, 1));
}
