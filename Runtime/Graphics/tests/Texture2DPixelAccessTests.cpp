#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <vector>

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/tests/Texture2DTestDevice.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
using Texture2DPixels = Texture2DDeviceTest;

void ExpectColor(const ColorRGBAf& actual, const ColorRGBAf& expected)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

const uint8_t* Pixel(Texture2D& texture, int32_t x, int32_t y, int32_t mip = 0)
{
    ImageView view;
    EXPECT_TRUE(texture.GetImageView(view, 0, mip));
    return view.Row(y) + x * 4;
}

TEST_F(Texture2DPixels, SetPixelOutsideWrapsWithRepeatAndClampsWithClamp)
{
    for (const auto& [wrap, expectedX] : {std::pair{0, 7}, std::pair{1, 0}})
    {
        SCOPED_TRACE(wrap);
        Texture2D& texture = NewGradient(8, 4, false);
        texture.GetSettings().m_WrapMode = wrap;
        texture.SetPixel(0, -1, 0, ColorRGBAf(1, 0.5f, 0, 1));
        EXPECT_EQ(Pixel(texture, expectedX, 0)[0], 255);
        EXPECT_EQ(Pixel(texture, expectedX, 0)[1], 128);
        EXPECT_EQ(Pixel(texture, wrap == 0 ? 0 : 7, 0)[2], 9);
    }
    Texture2D& texture = NewGradient(8, 4, false);
    LogCapture log;
    texture.SetPixel(1, 0, 0, ColorRGBAf(1, 1, 1, 1));
    EXPECT_EQ(log.Count("SetPixel called on an undefined image (valid values are 0 - 0"), 1);
}

TEST_F(Texture2DPixels, SetPixelNeverWritesACopyTheDeviceStillHolds)
{
    Texture2D& texture = NewGradient(4, 4, false);
    const SharedTextureData* uploaded = texture.GetSharedTextureData();
    const_cast<SharedTextureData*>(uploaded)->AddReference();
    texture.SetPixel(0, 1, 1, ColorRGBAf(0, 0, 0, 0));
    EXPECT_NE(texture.GetSharedTextureData(), uploaded);
    EXPECT_EQ(uploaded->GetData()[4 * 5], 1);
    EXPECT_EQ(Pixel(texture, 1, 1)[0], 0);
    EXPECT_EQ(Pixel(texture, 2, 1)[0], 2);
    const_cast<SharedTextureData*>(uploaded)->DropReference(kMemTexture);
}

TEST_F(Texture2DPixels, GetPixelBilinearHasNoHalfTexelOffsetAndWrapsItsNeighbours)
{
    Texture2D& texture = NewTexture();
    ASSERT_TRUE(texture.InitTexture(2, 2, kTexFormatRGBA32, 0, 1, -1, nullptr));
    const ColorRGBAf colors[4] = {ColorRGBAf(1, 0, 0, 1), ColorRGBAf(0, 1, 0, 1), ColorRGBAf(0, 0, 1, 1),
                                  ColorRGBAf(1, 1, 1, 0)};
    texture.SetPixels(0, 0, 2, 2, 4, colors, 0, 0);
    ExpectColor(texture.GetPixelBilinear(0, 0.5f, 0.5f), colors[3]);
    ExpectColor(texture.GetPixelBilinear(0, 0.75f, 0.0f), ColorRGBAf(0.5f, 0.5f, 0, 1));
    texture.GetSettings().m_WrapMode = 1;
    ExpectColor(texture.GetPixelBilinear(0, 0.75f, 0.0f), colors[1]);
    LogCapture log;
    ExpectColor(texture.GetPixelBilinear(2, 0, 0), ColorRGBAf(1, 1, 1, 1));
    EXPECT_EQ(log.Count("GetPixelBilinear called on an undefined image (valid values are 0 - 0"), 1);
}

TEST_F(Texture2DPixels, SetPixelsChecksItsBlockAndWritesRowByRow)
{
    Texture2D& texture = NewGradient(16, 16, true);
    std::vector<ColorRGBAf> colors(110, ColorRGBAf(0, 0, 0, 1));
    colors[10] = ColorRGBAf(1, 1, 1, 1);
    struct Case
    {
        int32_t x, y, width, height, count, mip;
        const char* message;
    };
    for (const Case& c : {Case{0, 0, 10, 11, 100, 0, "Array size must be at least width*height"},
                          Case{10, 0, 10, 1, 110, 0, "Texture rectangle is out of bounds"},
                          Case{0, 0, -1, 1, 110, 0, "Width and height must be positive"},
                          Case{0, 0, 1, 1, 110, 5, "Invalid mip level"}})
    {
        SCOPED_TRACE(c.message);
        LogCapture log;
        texture.SetPixels(c.x, c.y, c.width, c.height, c.count, colors.data(), c.mip, 0);
        EXPECT_EQ(log.Count(c.message), 1);
        EXPECT_EQ(Pixel(texture, 0, 0)[3], 255);
        EXPECT_EQ(Pixel(texture, 0, 1)[1], 1);
    }
    LogCapture log;
    texture.SetPixels(0, 0, 0, 11, 100, colors.data(), 0, 0);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(Pixel(texture, 3, 0)[0], 3);

    texture.SetPixels(2, 3, 10, 11, 110, colors.data(), 0, 0);
    EXPECT_EQ(Pixel(texture, 2, 3)[0], 0);
    EXPECT_EQ(Pixel(texture, 11, 3)[0], 0);
    EXPECT_EQ(Pixel(texture, 2, 4)[0], 255);
    EXPECT_EQ(Pixel(texture, 12, 3)[0], 12);
    // A level below the first is written at its own size.
    texture.SetPixels(7, 7, 1, 1, 1, &colors[10], 1, 0);
    EXPECT_EQ(Pixel(texture, 7, 7, 1)[1], 255);
    ColorRGBAf read[2];
    ASSERT_TRUE(texture.GetPixels(11, 3, 2, 1, 0, read, 0));
    ExpectColor(read[0], ColorRGBAf(0, 0, 0, 1));
    ExpectColor(read[1], ColorRGBAf(12 / 255.0f, 3 / 255.0f, 9 / 255.0f, 1));
    log.Clear();
    EXPECT_FALSE(texture.GetPixels(-1, -2, 2, 2, 0, read, 0));
    EXPECT_EQ(log.Count("Texture rectangle is out of bounds (-2 < 0)"), 1);
}

TEST_F(Texture2DPixels, CompressedLevelsAreReadAndSampledWhereTheFormatDecodes)
{
    // An 8x8 ETC chain: the all-zero block decodes to (2, 2, 2); the left half of level 1 has red base 15.
    Texture2D& etc = NewTexture();
    ASSERT_TRUE(etc.InitTexture(8, 8, kTexFormatETCRGB4, Texture2D::kMipMapsRequested, 1, -1, nullptr));
    uint8_t* blocks = const_cast<SharedTextureData*>(etc.GetSharedTextureData())->GetData();
    std::fill(blocks, blocks + etc.GetSharedTextureData()->GetImageSize(), uint8_t(0));
    blocks[4 * 8] = 0xF0;
    const ColorRGBAf gray(2 / 255.0f, 2 / 255.0f, 2 / 255.0f, 1);
    ColorRGBAf read[2];
    ASSERT_TRUE(etc.GetPixels(6, 7, 2, 1, 0, read, 0));
    ExpectColor(read[1], gray);
    ASSERT_TRUE(etc.GetPixels(1, 3, 1, 1, 1, read, 0));
    ExpectColor(read[0], ColorRGBAf(1, 2 / 255.0f, 2 / 255.0f, 1));
    ExpectColor(etc.GetPixelBilinear(0, 0.9f, 0.1f), gray);

    // DXT data has no block reader: refused with the read message, the sampler answers white.
    Texture2D& dxt = NewTexture();
    ASSERT_TRUE(dxt.InitTexture(8, 8, kTexFormatDXT1, 0, 1, -1, nullptr));
    const char* const unsupported = "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8, "
                                    "RGBAFloat, RGBAHalf or one of supported compressed formats.";
    LogCapture log;
    EXPECT_FALSE(dxt.GetPixels(0, 0, 1, 1, 0, read, 0));
    ExpectColor(dxt.GetPixelBilinear(0, 0.5f, 0.5f), ColorRGBAf(1, 1, 1, 1));
    EXPECT_EQ(log.Count(unsupported), 2);
}

TEST_F(Texture2DPixels, EachAccessProblemIsReportedOncePerTexture)
{
    Texture2D& empty = NewTexture("nothing");
    Texture2D& degenerate = NewTexture("flat");
    ASSERT_TRUE(degenerate.InitTexture(0, 4, kTexFormatRGBA32, 0, 1, -1, nullptr));
    Texture2D& closed = NewTexture("closed");
    closed.SetIsReadable(false);
    LogCapture log;
    for (int i = 0; i < 3; i++)
        for (Texture2D* texture : {&empty, &degenerate, &closed})
        {
            texture->SetPixel(0, 0, 0, ColorRGBAf(1, 1, 1, 1));
            ExpectColor(texture->GetPixelBilinear(0, 0, 0), ColorRGBAf(1, 1, 1, 1));
        }
    EXPECT_EQ(log.Count("Texture 'nothing' has no data"), 1);
    EXPECT_EQ(log.Count("Texture 'flat' is degenerate (dimensions 0x4)"), 1);
    EXPECT_EQ(log.Count("Texture 'closed' is not readable, the texture memory can not be accessed from scripts. You "
                        "can make the texture readable in the Texture Import Settings."),
              1);
    EXPECT_EQ(log.Entries().size(), 3u);
    Texture2D& other = NewTexture("nothing");
    other.SetPixel(0, 0, 0, ColorRGBAf(1, 1, 1, 1));
    EXPECT_EQ(log.Count("Texture 'nothing' has no data"), 2);
}

TEST_F(Texture2DPixels, ReadPixelsClipsItsRectangleToTheTextureAndChecksItsArguments)
{
    Texture2D& texture = NewGradient(64, 8, false);
    texture.ReadPixels(0, -10, 0, 100, 4, 0, 2, false, false);
    ASSERT_EQ(device->readbacks.size(), 1u);
    const Texture2DTestDevice::Readback& readback = device->readbacks[0];
    EXPECT_EQ(readback.x, 0);
    EXPECT_EQ(readback.width, 64);
    EXPECT_EQ(readback.height, 4);
    EXPECT_EQ(readback.destinationY, 2);
    EXPECT_EQ(Pixel(texture, 63, 2)[0], 63);
    EXPECT_EQ(Pixel(texture, 5, 2)[2], 7);
    EXPECT_EQ(Pixel(texture, 5, 1)[2], 9);

    // The flip turns the written rows over in place.
    texture.ReadPixels(0, 0, 0, 2, 3, 10, 4, true, false);
    EXPECT_EQ(Pixel(texture, 10, 4)[1], 2);
    EXPECT_EQ(Pixel(texture, 10, 6)[1], 0);
    EXPECT_EQ(Pixel(texture, 12, 4)[2], 7);

    struct Case
    {
        int32_t image, width, destX;
        const char* message;
    };
    for (const Case& c : {Case{0, 4, 64, "Trying to read pixels out of bounds"},
                          Case{0, -1, 0, "Negative read pixels rectangle width|height"},
                          Case{1, 4, 0, "ReadPixels called on undefined image 1 (valid values are 0 - 0"}})
    {
        SCOPED_TRACE(c.message);
        LogCapture log;
        device->readbacks.clear();
        texture.ReadPixels(c.image, 0, 0, c.width, 4, c.destX, 0, false, false);
        EXPECT_EQ(log.Count(c.message), 1);
        EXPECT_TRUE(device->readbacks.empty());
    }
}

TEST_F(Texture2DPixels, ReadPixelsIntoAlpha8WorksOnlyOnTheListedRenderersAndNeverInto565)
{
    struct Case
    {
        int32_t format;
        GfxDeviceRenderer renderer;
        bool reads;
    };
    for (const Case& c :
         {Case{kTexFormatAlpha8, kGfxRendererOpenGLES3x, true}, Case{kTexFormatAlpha8, kGfxRendererMetal, true},
          Case{kTexFormatAlpha8, kGfxRendererOpenGLCore, false}, Case{kTexFormatRGB565, kGfxRendererOpenGLES3x, false}})
    {
        SCOPED_TRACE(testing::Message() << c.format << " on " << c.renderer);
        device->renderer = c.renderer;
        device->readbacks.clear();
        Texture2D& texture = NewTexture();
        ASSERT_TRUE(texture.InitTexture(4, 4, c.format, 0, 1, -1, nullptr));
        LogCapture log;
        texture.ReadPixels(0, 0, 0, 4, 4, 0, 0, false, false);
        EXPECT_EQ(device->readbacks.size(), c.reads ? 1u : 0u);
        EXPECT_EQ(log.Count("Unsupported texture format for ReadPixels - needs to be RGBA32, ARGB32, RGB24, RGBAFloat "
                            "or RGBAHalf"),
                  c.reads ? 0 : 1);
    }
}

std::vector<uint8_t> DecodePNG(const dynamic_array<uint8_t>& bytes, png_uint_32& width, png_uint_32& height,
                               int& colorType)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return {};
    width = image.width;
    height = image.height;
    colorType = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return {};
    return pixels;
}

TEST_F(Texture2DPixels, EncodingWritesTopRowFirstAndRefusesCompressedFormats)
{
    Texture2D& texture = NewGradient(5, 3, false);
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    ASSERT_TRUE(texture.EncodeToPNG(bytes));
    png_uint_32 width = 0, height = 0;
    int colorType = 0;
    const std::vector<uint8_t> pixels = DecodePNG(bytes, width, height, colorType);
    ASSERT_EQ(pixels.size(), 5u * 3u * 4u);
    EXPECT_EQ(colorType, PNG_COLOR_TYPE_RGBA);
    // The file's first row is the texture's last.
    EXPECT_EQ(pixels[1], 2);
    EXPECT_EQ(pixels[4 * 5 * 2 + 4 * 4], 4);
    EXPECT_EQ(pixels[4 * 5 * 2 + 1], 0);

    dynamic_array<uint8_t> jpeg(kMemTempAlloc);
    ASSERT_TRUE(texture.EncodeTo(jpeg, Texture2D::kEncodeJPG, 90));
    ASSERT_GT(jpeg.size(), 4u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);

    Texture2D& compressed = NewTexture();
    ASSERT_TRUE(compressed.InitTexture(8, 8, kTexFormatDXT5, 0, 1, -1, nullptr));
    LogCapture log;
    dynamic_array<uint8_t> none(kMemTempAlloc);
    EXPECT_FALSE(compressed.EncodeToPNG(none));
    EXPECT_EQ(log.Count("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24, Alpha8 or one of float "
                        "formats"),
              1);
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(texture.EncodeTo(none, 2, 0));
    EXPECT_EQ(log.Count("Failed to encode to PNG"), 1);
}
} // namespace
