#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Image/ImageView.h"
#include "Runtime/Image/PixelAccess.h"
#include "Runtime/Image/PixelBuffer.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
PixelBuffer Filled(TextureFormat format, int32_t width, int32_t height, ColorRGBA32 color)
{
    PixelBuffer image(format, width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            SetPixelFromColor32(image.View().Row(y) + x * image.GetRowBytes() / width, color, format);
    return image;
}
} // namespace

TEST(ImageView, SubRectIsCutToTheImageAndKeepsTheRowBytes)
{
    PixelBuffer image(kTexFormatRGBA32, 4, 3);
    const ImageView view = image.View();
    const struct
    {
        int x, y, width, height;
        int expectX, expectY, expectWidth, expectHeight;
    } cases[] = {
        {1, 1, 2, 1, 1, 1, 2, 1}, {-2, -1, 3, 2, 0, 0, 3, 2}, {3, 2, 5, 5, 3, 2, 1, 1},
        {9, 0, 2, 2, 4, 0, 0, 2}, {0, 0, -3, 2, 0, 0, 0, 2},
    };
    for (const auto& c : cases)
    {
        const ImageView part = view.SubRect(c.x, c.y, c.width, c.height);
        EXPECT_EQ(part.width, c.expectWidth) << c.x << "," << c.y;
        EXPECT_EQ(part.height, c.expectHeight) << c.x << "," << c.y;
        EXPECT_EQ(part.rowBytes, view.rowBytes);
        if (c.expectWidth > 0 && c.expectHeight > 0)
            EXPECT_EQ(part.data, view.Row(c.expectY) + c.expectX * 4);
        else
            EXPECT_EQ(part.data, nullptr);
    }
    ImageView none;
    none.Init(kTexFormatRGB24, 4, 4, 12, nullptr);
    const ImageView nothing = none.SubRect(0, 0, 2, 2);
    EXPECT_EQ(nothing.format, kTexFormatRGB24);
    EXPECT_EQ(nothing.data, nullptr);
}

TEST(ImageView, PixelsAreAddressedAndClearedThroughTheView)
{
    PixelBuffer image(kTexFormatRGBA32, 3, 2);
    const ImageView view = image.View();
    view.Clear(ColorRGBA32(10, 20, 30, 40));
    EXPECT_EQ(GetPixelAsColor32(view.Row(1) + 8, kTexFormatRGBA32), ColorRGBA32(10, 20, 30, 40));
    view.SetPixel(-1, 0, false, ColorRGBAf(1, 0, 0, 1)); // wraps to column 2
    view.SetPixel(7, 5, true, ColorRGBAf(0, 1, 0, 1));   // clamps to (2, 1)
    EXPECT_EQ(GetPixelAsColor32(view.Row(0) + 8, kTexFormatRGBA32), ColorRGBA32(255, 0, 0, 255));
    EXPECT_EQ(view.GetPixel(2, 1), ColorRGBAf(0, 1, 0, 1));
    EXPECT_EQ(view.GetPixel(-4, -4), view.GetPixel(0, 0));

    // A sub-rectangle writes through the parent's rows.
    view.SubRect(1, 1, 2, 1).SetPixel(0, 0, true, ColorRGBAf(0, 0, 1, 1));
    EXPECT_EQ(view.GetPixel(1, 1), ColorRGBAf(0, 0, 1, 1));

    view.FlipVertically();
    EXPECT_EQ(view.GetPixel(1, 0), ColorRGBAf(0, 0, 1, 1));

    PixelBuffer floats(kTexFormatRGBAFloat, 1, 1);
    floats.View().SetPixel(0, 0, false, ColorRGBAf(0.25f, 0.5f, 0.75f, 1));
    LogCapture log;
    floats.View().Clear(ColorRGBA32(0, 0, 0, 0));
    EXPECT_TRUE(log.Contains("Clearing float images not supported in player"));
    EXPECT_EQ(floats.View().GetPixel(0, 0), ColorRGBAf(0.25f, 0.5f, 0.75f, 1));
}

TEST(ImageView, ResampleBlitsResizeInOneFormatAndConvertAround)
{
    // A flat colour stays flat through any filter; channels land where the destination keeps them.
    const ColorRGBA32 color(200, 100, 50, 25);
    const struct
    {
        TextureFormat from, to;
        int width, height;
        ColorRGBA32 expected;
    } cases[] = {
        {kTexFormatRGBA32, kTexFormatRGBA32, 8, 6, color},
        {kTexFormatRGBA32, kTexFormatARGB32, 2, 2, color},
        {kTexFormatRGBA32, kTexFormatBGRA32, 9, 3, color},
        {kTexFormatRGB24, kTexFormatRGBA32, 7, 7, ColorRGBA32(200, 100, 50, 255)},
        {kTexFormatRGB565, kTexFormatRGB565, 8, 8, ColorRGBA32(206, 101, 49, 255)},
        {kTexFormatARGB4444, kTexFormatRGBA32, 2, 3, ColorRGBA32(204, 102, 51, 17)},
        {kTexFormatRGBAFloat, kTexFormatRGBAFloat, 6, 2, color},
    };
    for (const auto& c : cases)
    {
        const PixelBuffer source = Filled(c.from, 4, 4, color);
        PixelBuffer destination(c.to, c.width, c.height);
        destination.View().Clear(ColorRGBA32(0, 0, 0, 0));
        destination.View().Blit(source.View(), kBlitFilterResample);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
            {
                const ColorRGBA32 got =
                    GetPixelAsColor32(destination.View().Row(y) + x * destination.GetRowBytes() / c.width, c.to);
                EXPECT_NEAR(got.r, c.expected.r, 1) << c.from << " to " << c.to << " at " << x << "," << y;
                EXPECT_NEAR(got.g, c.expected.g, 1) << c.from << " to " << c.to;
                EXPECT_NEAR(got.b, c.expected.b, 1) << c.from << " to " << c.to;
                EXPECT_NEAR(got.a, c.expected.a, 1) << c.from << " to " << c.to;
            }
    }

    // At equal sizes the resample mode converts; formats with no way to the resampler write nothing.
    const PixelBuffer packed = Filled(kTexFormatRGB565, 2, 2, color);
    PixelBuffer same(kTexFormatRGBA32, 2, 2);
    same.View().Blit(packed.View(), kBlitFilterResample);
    EXPECT_EQ(GetPixelAsColor32(same.GetData(), kTexFormatRGBA32), ColorRGBA32(206, 101, 49, 255));
    PixelBuffer halves(kTexFormatRHalf, 4, 4);
    halves.View().SetPixel(0, 0, false, ColorRGBAf(0.5f, 0, 0, 0));
    PixelBuffer untouched(kTexFormatRHalf, 2, 2);
    untouched.View().SetPixel(0, 0, false, ColorRGBAf(0.25f, 0, 0, 0));
    untouched.View().Blit(halves.View(), kBlitFilterResample);
    EXPECT_EQ(untouched.View().GetPixel(0, 0).r, 0.25f);
}
