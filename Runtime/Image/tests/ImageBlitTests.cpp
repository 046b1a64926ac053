#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Core/Math/HalfConversion.h"
#include "Runtime/Image/ImageBlit.h"
#include "Runtime/Image/RowConverter.h"
#include "Runtime/Image/TextureFormatUtilities.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
using Bytes = std::vector<uint8_t>;
constexpr uint8_t kGuard = 0xA5;

// Pixels with guard bytes after every row and after the image, so a write past a row or the image shows.
struct Image
{
    Image(TextureFormat format, int32_t width, int32_t height, uint8_t fill = 0)
    {
        const int32_t pixelRow = int32_t(GetRowBytesFromWidthAndFormat(width, format));
        rowBytes = pixelRow + 3;
        bytes.assign(size_t(rowBytes) * height + 16, kGuard);
        for (int32_t y = 0; y < height; ++y)
            std::memset(bytes.data() + size_t(y) * rowBytes, fill, size_t(pixelRow));
        view.Init(format, width, height, rowBytes, bytes.data());
    }
    uint8_t* Pixel(int32_t x, int32_t y) { return view.Row(y) + size_t(x) * GetBytesPerPixel(view.format); }
    // Pixels of up to four bytes as one word.
    uint32_t Word(int32_t x, int32_t y)
    {
        uint32_t w = 0;
        std::memcpy(&w, Pixel(x, y), size_t(GetBytesPerPixel(view.format)));
        return w;
    }
    void SetWord(int32_t x, int32_t y, uint32_t w)
    {
        std::memcpy(Pixel(x, y), &w, size_t(GetBytesPerPixel(view.format)));
    }
    bool GuardsIntact() const
    {
        const int32_t pixelRow = int32_t(GetRowBytesFromWidthAndFormat(view.width, view.format));
        for (int32_t y = 0; y < view.height; ++y)
            for (int32_t b = pixelRow; b < rowBytes; ++b)
                if (bytes[size_t(y) * rowBytes + b] != kGuard)
                    return false;
        for (size_t b = size_t(rowBytes) * view.height; b < bytes.size(); ++b)
            if (bytes[b] != kGuard)
                return false;
        return true;
    }
    Bytes bytes;
    int32_t rowBytes;
    ImageView view;
};

TEST(BlitImagePixels, UnscaledBlitsCopyOrConvertTheTopLeftOverlap)
{
    Image source(kTexFormatARGB32, 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            source.SetWord(x, y, 0x01000000u * uint32_t(10 * y + x + 1) | 0xFF);
    Image copy(kTexFormatARGB32, 8, 2, 0x33);
    ASSERT_TRUE(BlitImagePixels(source.view, copy.view, kBlitFilterNone));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(copy.Word(x, y), x < 4 ? source.Word(x, y) : 0x33333333u) << x << "," << y;
    EXPECT_TRUE(copy.GuardsIntact());

    // Equal sizes never scale, whatever the filter.
    Image converted(kTexFormatRGBA32, 4, 4);
    ASSERT_TRUE(BlitImagePixels(source.view, converted.view, kBlitFilterBilinear));
    EXPECT_EQ(converted.Word(2, 3), 0xFF000000u | uint32_t(10 * 3 + 2 + 1) << 16);
    EXPECT_TRUE(converted.GuardsIntact());
}

TEST(BlitImagePixels, PointScalingSamplesDestinationPixelCentres)
{
    Image source(kTexFormatAlpha8, 4, 1);
    for (int x = 0; x < 4; ++x)
        *source.Pixel(x, 0) = uint8_t(10 + x);
    Image narrow(kTexFormatAlpha8, 2, 1);
    ASSERT_TRUE(BlitImagePixels(source.view, narrow.view, kBlitFilterPoint));
    EXPECT_EQ(*narrow.Pixel(0, 0), 11);
    EXPECT_EQ(*narrow.Pixel(1, 0), 13);
    EXPECT_TRUE(narrow.GuardsIntact());
}

TEST(BlitImagePixels, BilinearScalingSamplesWhereTheStepsSay)
{
    // Enlarging: the first and last columns coincide, positions 0, 0.25, 0.5, 0.75, 1.
    Image two(kTexFormatAlpha8, 2, 1);
    *two.Pixel(0, 0) = 0;
    *two.Pixel(1, 0) = 200;
    Image five(kTexFormatAlpha8, 5, 1);
    ASSERT_TRUE(BlitImagePixels(two.view, five.view, kBlitFilterBilinear));
    const uint8_t enlarged[] = {0, 50, 100, 150, 200};
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(*five.Pixel(x, 0), enlarged[x]) << x;

    // Reducing: positions 0.5 and 2.5.
    Image four(kTexFormatAlpha8, 4, 1);
    const uint8_t values[] = {0, 100, 40, 240};
    for (int x = 0; x < 4; ++x)
        *four.Pixel(x, 0) = values[x];
    Image reduced(kTexFormatAlpha8, 2, 1);
    ASSERT_TRUE(BlitImagePixels(four.view, reduced.view, kBlitFilterBilinear));
    EXPECT_EQ(*reduced.Pixel(0, 0), 50);
    EXPECT_EQ(*reduced.Pixel(1, 0), 140);
    EXPECT_TRUE(five.GuardsIntact() && reduced.GuardsIntact());
}

TEST(BlitImagePixels, PackedFormatsQuantiseTheirWeights)
{
    // 2 -> 5 columns gives column fractions of 0.25 steps: 4 in sixteenths, 8 in thirty-seconds.
    Image argb(kTexFormatARGB4444, 2, 1);
    argb.SetWord(0, 0, 0x0000);
    argb.SetWord(1, 0, 0xFFFF);
    Image argbOut(kTexFormatARGB4444, 5, 1);
    ASSERT_TRUE(BlitImagePixels(argb.view, argbOut.view, kBlitFilterBilinear));
    EXPECT_EQ(argbOut.Word(1, 0), 0x3333u); // (15 * 4) >> 4 = 3 in every nibble
    Image rgb(kTexFormatRGB565, 2, 1);
    rgb.SetWord(0, 0, 0x0000);
    rgb.SetWord(1, 0, 0xFFFF);
    Image rgbOut(kTexFormatRGB565, 5, 1);
    ASSERT_TRUE(BlitImagePixels(rgb.view, rgbOut.view, kBlitFilterBilinear));
    // red and blue (31 * 8) >> 5 = 7, green (63 * 8) >> 5 = 15.
    EXPECT_EQ(rgbOut.Word(1, 0), (7u << 11) | (15u << 5) | 7u);

    // A fraction below one sixteenth rounds down to no blend at all in 4444.
    Image tall(kTexFormatARGB4444, 1, 2);
    tall.SetWord(0, 0, 0x0000);
    tall.SetWord(0, 1, 0xFFFF);
    Image many(kTexFormatARGB4444, 1, 20);
    ASSERT_TRUE(BlitImagePixels(tall.view, many.view, kBlitFilterBilinear));
    EXPECT_EQ(many.Word(0, 1), 0x0000u); // 1/19 of the way: 0.05 < 1/16
}

// The packed kernels against the per-channel formula, over random rows and positions.
TEST(BlitImagePixels, PackedKernelsEqualThePerChannelFormula)
{
    std::mt19937 random(5656);
    struct Field
    {
        int shift, bits, weightBits;
    };
    const struct
    {
        TextureFormat format;
        std::vector<Field> fields;
    } formats[] = {
        {kTexFormatARGB32, {{0, 8, 8}, {8, 8, 8}, {16, 8, 8}, {24, 8, 8}}},
        {kTexFormatRGB565, {{0, 5, 5}, {5, 6, 5}, {11, 5, 5}}},
        {kTexFormatARGB4444, {{0, 4, 4}, {4, 4, 4}, {8, 4, 4}, {12, 4, 4}}},
    };
    for (const auto& f : formats)
    {
        PixelRowKernel kernel = LookupPixelKernel(f.format, f.format, kPixelKernelBilinear);
        ASSERT_NE(kernel, nullptr);
        const int bytes = GetBytesPerPixel(f.format);
        constexpr int kWidth = 64, kOut = 50;
        Bytes row0(kWidth * bytes), row1(kWidth * bytes), out(kOut * bytes);
        for (int trial = 0; trial < 40; ++trial)
        {
            for (auto& b : row0)
                b = uint8_t(random());
            for (auto& b : row1)
                b = uint8_t(random());
            PixelRowJob job{};
            job.destination = out.data();
            job.source = row0.data();
            job.source1 = row1.data();
            job.count = kOut;
            job.xStep = int32_t(random() % 70000);
            job.xStart = uint32_t(random() % 65536);
            job.fraction = uint32_t(random() % 65536);
            kernel(job);
            uint32_t x = job.xStart;
            for (int i = 0; i < kOut; ++i, x += uint32_t(job.xStep))
            {
                uint32_t got = 0, p0 = 0, p1 = 0, q0 = 0, q1 = 0;
                const size_t c0 = x >> 16, c1 = std::min<size_t>(c0 + 1, kWidth - 1);
                std::memcpy(&got, out.data() + i * bytes, bytes);
                std::memcpy(&p0, row0.data() + c0 * bytes, bytes);
                std::memcpy(&p1, row0.data() + c1 * bytes, bytes);
                std::memcpy(&q0, row1.data() + c0 * bytes, bytes);
                std::memcpy(&q1, row1.data() + c1 * bytes, bytes);
                for (const Field& field : f.fields)
                {
                    const uint32_t n = 1u << field.weightBits, mask = (1u << field.bits) - 1;
                    const uint32_t fx = (x >> (16 - field.weightBits)) & (n - 1);
                    const uint32_t fy = job.fraction >> (16 - field.weightBits);
                    const auto at = [&](uint32_t w) { return (w >> field.shift) & mask; };
                    const uint32_t h0 = (at(p0) * (n - fx) + at(p1) * fx) >> field.weightBits;
                    const uint32_t h1 = (at(q0) * (n - fx) + at(q1) * fx) >> field.weightBits;
                    ASSERT_EQ(at(got), (h0 * (n - fy) + h1 * fy) >> field.weightBits)
                        << f.format << " pixel " << i << " field at " << field.shift;
                }
            }
        }
    }
}

TEST(BlitImagePixels, ScalingAcrossFormatsBlendsInTheWorkingFormat)
{
    // RGB565 into ARGB32: source rows become ARGB32 first, then blend in bytes.
    Image source(kTexFormatRGB565, 2, 2);
    for (int y = 0; y < 2; ++y)
    {
        source.SetWord(0, y, 0x0000);
        source.SetWord(1, y, 0xF800);
    }
    Image out(kTexFormatARGB32, 3, 3);
    ASSERT_TRUE(BlitImagePixels(source.view, out.view, kBlitFilterBilinear));
    EXPECT_EQ(out.Pixel(1, 1)[0], 255);
    EXPECT_EQ(out.Pixel(1, 1)[1], 127); // 255 * 128 >> 8
    EXPECT_EQ(out.Pixel(2, 2)[1], 255);
    EXPECT_TRUE(out.GuardsIntact());

    // RFloat into RGBA32 with point filtering still blends.
    Image floats(kTexFormatRFloat, 2, 1);
    const float values[] = {0.0f, 1.0f};
    std::memcpy(floats.Pixel(0, 0), values, sizeof(values));
    Image bytes(kTexFormatRGBA32, 3, 1);
    ASSERT_TRUE(BlitImagePixels(floats.view, bytes.view, kBlitFilterPoint));
    EXPECT_EQ(bytes.Pixel(1, 0)[0], 128);
    EXPECT_EQ(bytes.Pixel(1, 0)[3], 255);
    EXPECT_TRUE(bytes.GuardsIntact());
}

TEST(BlitImagePixels, FloatFormatsScaleOnlyIntoTheirOwnFormat)
{
    Image half(kTexFormatRHalf, 2, 2, 0);
    Image wide(kTexFormatRGBAFloat, 4, 4, 0x11);
    const Bytes before = wide.bytes;
    {
        LogCapture log;
        EXPECT_FALSE(BlitImagePixels(half.view, wide.view, kBlitFilterBilinear));
        EXPECT_TRUE(log.Contains("Bilinear floating-point blitter is not supported for different pixel formats"));
    }
    EXPECT_EQ(wide.bytes, before);
    Image same(kTexFormatRGBAFloat, 2, 2, 0);
    EXPECT_TRUE(BlitImagePixels(half.view, same.view, kBlitFilterBilinear));
    float green;
    std::memcpy(&green, same.Pixel(1, 1) + 4, 4);
    EXPECT_EQ(green, 1.0f);

    // Half blends store with truncation: 1/3 of the way from 0 to 1.
    Image halves(kTexFormatRHalf, 2, 1);
    const uint16_t ends[] = {0x0000, 0x3C00};
    std::memcpy(halves.Pixel(0, 0), ends, sizeof(ends));
    Image thirds(kTexFormatRHalf, 4, 1);
    ASSERT_TRUE(BlitImagePixels(halves.view, thirds.view, kBlitFilterBilinear));
    uint16_t third;
    std::memcpy(&third, thirds.Pixel(1, 0), 2);
    EXPECT_LE(HalfToFloat(third), 21845.0f / 65536.0f);
    EXPECT_GT(HalfToFloat(third), 0.333f);
    EXPECT_TRUE(thirds.GuardsIntact());
}

TEST(BlitImagePixels, SizesBeyondTheFixedPointRangeAreRefused)
{
    Image source(kTexFormatAlpha8, 32768, 1, 7);
    Image destination(kTexFormatAlpha8, 2, 1, 9);
    LogCapture log;
    EXPECT_FALSE(BlitImagePixels(source.view, destination.view, kBlitFilterBilinear));
    EXPECT_EQ(log.Count("16.16"), 1);
    EXPECT_EQ(*destination.Pixel(0, 0), 9);
    Image fits(kTexFormatAlpha8, 32767, 1, 7);
    EXPECT_TRUE(BlitImagePixels(fits.view, destination.view, kBlitFilterPoint));
    EXPECT_EQ(*destination.Pixel(0, 0), 7);
    // Unscaled copies have no such limit.
    EXPECT_TRUE(BlitImagePixels(source.view, destination.view, kBlitFilterNone));
}

TEST(ClearImagePixels, WritesOnlyTheChosenChannelsTopBits)
{
    Image rgb(kTexFormatRGB565, 2, 2);
    rgb.SetWord(0, 0, 0x1234);
    ClearImagePixels(rgb.view, 0xFFFFFFFFu, kClearImageAlpha);
    EXPECT_EQ(rgb.Word(0, 0), 0x1234u);
    ClearImagePixels(rgb.view, 0xFFFFFFFFu, kClearImageColor);
    EXPECT_EQ(rgb.Word(1, 1), 0xFFFFu);
    ClearImagePixels(rgb.view, 0x00FF0000u, kClearImageColor); // blue only
    EXPECT_EQ(rgb.Word(0, 0), 0x001Fu);

    Image argb(kTexFormatARGB32, 2, 1);
    argb.SetWord(0, 0, 0x44332211u);
    ClearImagePixels(argb.view, 0xAA112233u, kClearImageColor);
    EXPECT_EQ(argb.Word(0, 0), 0x11223311u); // alpha byte 0x11 kept; red 0x33, green 0x22, blue 0x11
    EXPECT_TRUE(argb.GuardsIntact());

    Image floats(kTexFormatRGBAFloat, 1, 1, 0);
    LogCapture log;
    ClearImagePixels(floats.view, 0xFFFFFFFFu, kClearImageColor);
    EXPECT_TRUE(log.Contains("Clearing float images not supported in player"));
    EXPECT_EQ(Bytes(floats.Pixel(0, 0), floats.Pixel(0, 0) + 16), Bytes(16, 0));
}

TEST(BlitImagePixelsAt, PlacesAndClipsAtAnyOffset)
{
    Image source(kTexFormatAlpha8, 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            *source.Pixel(x, y) = uint8_t(10 * y + x);
    Image destination(kTexFormatAlpha8, 8, 8, 0xFF);
    BlitImagePixelsAt(destination.view, source.view, -2, -2);
    EXPECT_EQ(*destination.Pixel(0, 0), 22);
    EXPECT_EQ(*destination.Pixel(1, 1), 33);
    EXPECT_EQ(*destination.Pixel(2, 0), 0xFF);
    EXPECT_EQ(*destination.Pixel(0, 2), 0xFF);
    BlitImagePixelsAt(destination.view, source.view, 6, 7);
    EXPECT_EQ(*destination.Pixel(7, 7), 1);
    BlitImagePixelsAt(destination.view, source.view, 8, 0);
    EXPECT_TRUE(destination.GuardsIntact());
    const IntRect none = IntersectIntRect({0, 0, 4, 4}, {10, 10, 2, 2});
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.height, 0);
}

TEST(FlipImagePixelsVertically, SwapsRowsAroundTheMiddle)
{
    Image image(kTexFormatRGBAHalf, 2, 3);
    for (int y = 0; y < 3; ++y)
        std::memset(image.view.Row(y), y + 1, 16);
    FlipImagePixelsVertically(image.view);
    EXPECT_EQ(image.view.Row(0)[0], 3);
    EXPECT_EQ(image.view.Row(1)[15], 2);
    EXPECT_EQ(image.view.Row(2)[7], 1);
    EXPECT_TRUE(image.GuardsIntact());
}
} // namespace

namespace
{
// Formats 9 and 21 have pixels but no conversion: equal formats copy, anything else writes nothing.
TEST(BlitImagePixels, FormatsWithoutAConversionOnlyCopy)
{
    Image words(TextureFormat(9), 2, 2, 0x12);
    Image copy(TextureFormat(9), 2, 2, 0);
    EXPECT_TRUE(BlitImagePixels(words.view, copy.view, kBlitFilterNone));
    EXPECT_EQ(copy.Word(1, 1), 0x1212u);
    Image rgba(kTexFormatRGBA32, 2, 2, 0x77);
    EXPECT_FALSE(BlitImagePixels(words.view, rgba.view, kBlitFilterNone));
    EXPECT_FALSE(BlitImagePixels(rgba.view, words.view, kBlitFilterBilinear));
    Image packed(kTexFormatPacked16, 4, 4, 0x55);
    EXPECT_FALSE(BlitImagePixels(words.view, packed.view, kBlitFilterPoint));
    EXPECT_EQ(rgba.Word(0, 0), 0x77777777u);
    EXPECT_EQ(words.Word(0, 0), 0x1212u);
    EXPECT_EQ(packed.Word(3, 3), 0x5555u);
    EXPECT_TRUE(rgba.GuardsIntact() && words.GuardsIntact() && packed.GuardsIntact());
}
} // namespace
