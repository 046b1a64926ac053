#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <vector>

#include "Runtime/Image/ImageBlit.h"
#include "Runtime/Image/TextureFormatUtilities.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
using Bytes = std::vector<uint8_t>;

Bytes FloatBytes(std::initializer_list<float> values)
{
    Bytes bytes(values.size() * sizeof(float));
    std::memcpy(bytes.data(), values.begin(), bytes.size());
    return bytes;
}

Bytes HalfBytes(std::initializer_list<uint16_t> halves)
{
    Bytes bytes;
    for (uint16_t half : halves)
    {
        bytes.push_back(static_cast<uint8_t>(half));
        bytes.push_back(static_cast<uint8_t>(half >> 8));
    }
    return bytes;
}

// One pixel of the source format converted into one pixel of the destination format.
Bytes ConvertOnePixel(TextureFormat sourceFormat, Bytes source, TextureFormat destinationFormat)
{
    Bytes destination(GetBytesPerPixel(destinationFormat), 0xEE);
    ImageView from, to;
    from.Init(sourceFormat, 1, 1, static_cast<int32_t>(source.size()), source.data());
    to.Init(destinationFormat, 1, 1, static_cast<int32_t>(destination.size()), destination.data());
    EXPECT_EQ(ImageBlit(to, from), kImageBlitDone);
    return destination;
}

struct ConversionCase
{
    const char* name;
    TextureFormat sourceFormat;
    Bytes source;
    TextureFormat destinationFormat;
    Bytes expected;
};

TEST(ImageBlit, ConvertsEachPixelFormatByFormat)
{
    const ConversionCase cases[] = {
        // Byte orders.
        {"RGBA32 to ARGB32", kTexFormatRGBA32, {10, 20, 30, 40}, kTexFormatARGB32, {40, 10, 20, 30}},
        {"RGBA32 to BGRA32", kTexFormatRGBA32, {10, 20, 30, 40}, kTexFormatBGRA32, {30, 20, 10, 40}},
        {"RGBA32 to ABGR32", kTexFormatRGBA32, {10, 20, 30, 40}, kTexFormatABGR32, {40, 30, 20, 10}},
        {"ABGR32 to RGBA32", kTexFormatABGR32, {40, 30, 20, 10}, kTexFormatRGBA32, {10, 20, 30, 40}},
        {"ARGB32 to BGR24", kTexFormatARGB32, {40, 10, 20, 30}, kTexFormatBGR24, {30, 20, 10}},
        {"RGBA32 to RGB24", kTexFormatRGBA32, {10, 20, 30, 40}, kTexFormatRGB24, {10, 20, 30}},
        {"BGR24 to RGBA32 is opaque", kTexFormatBGR24, {3, 2, 1}, kTexFormatRGBA32, {1, 2, 3, 255}},
        {"Alpha8 to RGBA32 is white", kTexFormatAlpha8, {7}, kTexFormatRGBA32, {255, 255, 255, 7}},
        {"BGRA32 to Alpha8", kTexFormatBGRA32, {1, 2, 3, 99}, kTexFormatAlpha8, {99}},
        // Packed 16-bit words, little-endian; stores drop low bits, reads replicate high bits.
        {"RGBA32 to ARGB4444", kTexFormatRGBA32, {0xFF, 0x80, 0x10, 0xC0}, kTexFormatARGB4444, {0x81, 0xCF}},
        {"RGBA32 to RGBA4444", kTexFormatRGBA32, {0xFF, 0x80, 0x10, 0xC0}, kTexFormatRGBA4444, {0x1C, 0xF8}},
        {"RGBA32 to RGB565", kTexFormatRGBA32, {0xFF, 0x80, 0x10, 0xC0}, kTexFormatRGB565, {0x02, 0xFC}},
        {"ARGB4444 to RGBA32", kTexFormatARGB4444, {0x81, 0xCF}, kTexFormatRGBA32, {255, 136, 17, 204}},
        {"RGBA4444 to ARGB32", kTexFormatRGBA4444, {0x1C, 0xF8}, kTexFormatARGB32, {204, 255, 136, 17}},
        {"RGB565 to RGBA32", kTexFormatRGB565, {0x02, 0xFC}, kTexFormatRGBA32, {255, 130, 16, 255}},
        {"ARGB4444 to RGBA4444", kTexFormatARGB4444, {0x81, 0xCF}, kTexFormatRGBA4444, {0x1C, 0xF8}},
        // Floats to bytes: clamped, x 255 + 0.5, truncated; a NaN gives 0.
        {"RGBAFloat to RGBA32 rounds",
         kTexFormatRGBAFloat,
         FloatBytes({0.5f, 0.498f, 1.5f, -0.25f}),
         kTexFormatRGBA32,
         {128, 127, 255, 0}},
        {"RGBAFloat NaN to RGBA32",
         kTexFormatRGBAFloat,
         FloatBytes({std::numeric_limits<float>::quiet_NaN(), 1, 1, 1}),
         kTexFormatRGBA32,
         {0, 255, 255, 255}},
        {"RGBAFloat to RGB565",
         kTexFormatRGBAFloat,
         FloatBytes({1.0f, 0.5f, 0.0f, 1.0f}),
         kTexFormatRGB565,
         {0x00, 0xFC}},
        {"RGBAFloat to ARGB4444",
         kTexFormatRGBAFloat,
         FloatBytes({0.5f, 0.0f, 1.0f, 0.3f}),
         kTexFormatARGB4444,
         {0x0F, 0x58}},
        {"RFloat to RGBA32 fills white", kTexFormatRFloat, FloatBytes({0.25f}), kTexFormatRGBA32, {64, 255, 255, 255}},
        // Bytes to floats divide by 255.
        {"RGBA32 to RGBAFloat",
         kTexFormatRGBA32,
         {255, 0, 51, 128},
         kTexFormatRGBAFloat,
         FloatBytes({1.0f, 0.0f, 51 / 255.0f, 128 / 255.0f})},
        {"RGB565 to RGBAFloat",
         kTexFormatRGB565,
         {0x00, 0xFC},
         kTexFormatRGBAFloat,
         FloatBytes({1.0f, 32 / 63.0f, 0.0f, 1.0f})},
        {"Alpha8 to RGFloat", kTexFormatAlpha8, {51}, kTexFormatRGFloat, FloatBytes({1.0f, 1.0f})},
        // Float layouts among themselves keep values outside [0, 1].
        {"RGBAFloat to ARGBFloat", kTexFormatRGBAFloat, FloatBytes({0.1f, 2.5f, -0.3f, 0.4f}), kTexFormatARGBFloat,
         FloatBytes({0.4f, 0.1f, 2.5f, -0.3f})},
        {"ARGBFloat to RGBFloat", kTexFormatARGBFloat, FloatBytes({0.4f, 0.1f, 0.2f, 0.3f}), kTexFormatRGBFloat,
         FloatBytes({0.1f, 0.2f, 0.3f})},
        {"RFloat to RGFloat", kTexFormatRFloat, FloatBytes({0.25f}), kTexFormatRGFloat, FloatBytes({0.25f, 1.0f})},
        // Halves: made by table with the mantissa truncated (1 + 1.5 ulp gives 1 + 1 ulp), no clamp.
        {"RGBAFloat to RGBAHalf", kTexFormatRGBAFloat, FloatBytes({1.0f, 0.5f, -2.0f, 3.0f}), kTexFormatRGBAHalf,
         HalfBytes({0x3C00, 0x3800, 0xC000, 0x4200})},
        {"RGBAFloat to RGBAHalf truncates", kTexFormatRGBAFloat, FloatBytes({1.00146484375f, 0.1f, 65504.0f, 0.0f}),
         kTexFormatRGBAHalf, HalfBytes({0x3C01, 0x2E66, 0x7BFF, 0x0000})},
        {"RGBAHalf to RGBAFloat", kTexFormatRGBAHalf, HalfBytes({0x3C00, 0x3800, 0xC000, 0x4200}), kTexFormatRGBAFloat,
         FloatBytes({1.0f, 0.5f, -2.0f, 3.0f})},
        {"RGBAHalf to RGBA32",
         kTexFormatRGBAHalf,
         HalfBytes({0x3800, 0x3C00, 0x4200, 0xC000}),
         kTexFormatRGBA32,
         {128, 255, 255, 0}},
        {"RHalf to RGBA32", kTexFormatRHalf, HalfBytes({0x3800}), kTexFormatRGBA32, {128, 255, 255, 255}},
        {"RGHalf to RGBAHalf", kTexFormatRGHalf, HalfBytes({0x3800, 0x4200}), kTexFormatRGBAHalf,
         HalfBytes({0x3800, 0x4200, 0x3C00, 0x3C00})},
        {"RGBA32 to RHalf", kTexFormatRGBA32, {255, 0, 0, 0}, kTexFormatRHalf, HalfBytes({0x3C00})},
        {"RGBA32 to RGHalf",
         kTexFormatRGBA32,
         {0, 51, 0, 0},
         kTexFormatRGHalf,
         HalfBytes({0x0000, 0x3266})}, // 0.2 in binary16, truncated
    };
    for (const ConversionCase& c : cases)
        EXPECT_EQ(ConvertOnePixel(c.sourceFormat, c.source, c.destinationFormat), c.expected) << c.name;
}

TEST(ImageBlit, FollowsRowBytesAndLeavesPaddingAlone)
{
    // 3 x 2 RGB24 rows of 9 bytes stored 12 apart, into RGBA32 rows of 12 bytes stored 16 apart.
    Bytes source = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0xAA, 0xAA, 0xAA, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0xAA, 0xAA, 0xAA};
    Bytes destination(32, 0xEE);
    ImageView from, to;
    from.Init(kTexFormatRGB24, 3, 2, 12, source.data());
    to.Init(kTexFormatRGBA32, 3, 2, 16, destination.data());
    ASSERT_EQ(ImageBlit(to, from), kImageBlitDone);
    const Bytes expected = {1,  2,  3,  255, 4,  5,  6,  255, 7,  8,  9,  255, 0xEE, 0xEE, 0xEE, 0xEE,
                            11, 12, 13, 255, 14, 15, 16, 255, 17, 18, 19, 255, 0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(destination, expected);

    // The same format copies rows, still leaving the padding.
    Bytes copy(24, 0xEE);
    ImageView same;
    same.Init(kTexFormatRGB24, 3, 2, 12, copy.data());
    ASSERT_EQ(ImageBlit(same, from), kImageBlitDone);
    for (size_t i = 0; i < copy.size(); ++i)
        EXPECT_EQ(copy[i], i % 12 < 9 ? source[i] : 0xEE) << i;
}

TEST(ImageBlit, RefusesViewsOfDifferentSizes)
{
    Bytes source(2 * 2 * 4, 1);
    Bytes destination(2 * 3 * 4, 0xEE);
    ImageView from, to;
    from.Init(kTexFormatRGBA32, 2, 2, 8, source.data());
    to.Init(kTexFormatRGBA32, 2, 3, 8, destination.data());
    LogCapture log;
    EXPECT_EQ(ImageBlit(to, from), kImageBlitSizeMismatch);
    EXPECT_TRUE(log.Contains("Image conversion needs images of equal size (2x2 into 2x3)"));
    EXPECT_EQ(destination, Bytes(destination.size(), 0xEE));
}

TEST(ImageBlit, RefusesCompressedAndUnconvertibleFormats)
{
    Bytes block(16, 0x55);
    Bytes destination(16 * 4, 0xEE);
    ImageView compressed, words, rgba;
    compressed.Init(static_cast<TextureFormat>(12), 4, 4, 16, block.data());
    words.Init(kTexFormatR16, 2, 2, 4, block.data());
    rgba.Init(kTexFormatRGBA32, 4, 4, 16, destination.data());
    EXPECT_EQ(compressed.data, nullptr);

    LogCapture log;
    EXPECT_EQ(ImageBlit(rgba, compressed), kImageBlitUnsupportedFormat);
    EXPECT_EQ(ImageBlit(compressed, rgba), kImageBlitUnsupportedFormat);
    ImageView rgbaSmall;
    rgbaSmall.Init(kTexFormatRGBA32, 2, 2, 8, destination.data());
    EXPECT_EQ(ImageBlit(rgbaSmall, words), kImageBlitUnsupportedFormat);
    EXPECT_TRUE(log.Contains("Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8, "
                             "RGBAFloat, RGBAHalf or one of supported compressed formats."));
    EXPECT_TRUE(log.Contains("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24, Alpha8 or one of float "
                             "formats"));
    EXPECT_EQ(destination, Bytes(destination.size(), 0xEE));

    // A format without per-pixel access still copies into itself.
    Bytes wordCopy(8, 0);
    ImageView wordsOut;
    wordsOut.Init(kTexFormatR16, 2, 2, 4, wordCopy.data());
    EXPECT_EQ(ImageBlit(wordsOut, words), kImageBlitDone);
    EXPECT_EQ(wordCopy, Bytes(8, 0x55));
}

TEST(ImageView, InitKeepsDataOnlyForUsableDescriptions)
{
    uint8_t pixels[64] = {};
    struct Case
    {
        TextureFormat format;
        int32_t width, height, rowBytes;
        bool usable;
    } cases[] = {
        {kTexFormatRGBA32, 2, 2, 8, true},
        {kTexFormatRGBA32, 2, 2, 12, true}, // padded rows
        {kTexFormatRGBA32, 2, 2, 7, false}, // rows shorter than a pixel row would overlap past the end
        {kTexFormatRGBA32, 0, 2, 8, false},
        {kTexFormatRGBA32, 2, -1, 8, false},
        {kTexFormatNone, 2, 2, 8, false},
        {static_cast<TextureFormat>(10), 4, 4, 8, false}, // block-compressed
        {static_cast<TextureFormat>(22), 2, 2, 8, false}, // no such image format
        {kTexFormatABGR32, 2, 2, 8, true},
    };
    for (const Case& c : cases)
    {
        ImageView view;
        view.Init(c.format, c.width, c.height, c.rowBytes, pixels);
        EXPECT_EQ(view.data != nullptr, c.usable) << c.format << " " << c.width << "x" << c.height << " " << c.rowBytes;
        EXPECT_EQ(view.format, c.format);
    }
    ImageView view;
    view.Init(kTexFormatRGBA32, 2, 2, 8, nullptr);
    EXPECT_EQ(view.data, nullptr);
    LogCapture log;
    EXPECT_EQ(ImageBlit(view, view), kImageBlitNoData);
    EXPECT_TRUE(log.Entries().empty());
}
} // namespace
