#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestMesh.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestProgram.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
constexpr int kWidth = 80;
constexpr int kHeight = 120;

// A quad from (left, bottom) to (right, top) in target pixels, coloured or textured over its whole area.
void DrawQuad(float left, float bottom, float right, float top, const uint8_t (&rgba)[4], bool textured)
{
    using glestest::At;
    glestest::Mesh quad({At(left, bottom, rgba, 0, 0), At(right, bottom, rgba, 1, 0), At(right, top, rgba, 1, 1),
                         At(left, top, rgba, 0, 1)},
                        glestest::kClockwiseQuad);
    quad.Draw(glestest::Layout(!textured, textured));
}

std::vector<uint8_t> DecodePNG(const dynamic_array<uint8_t>& bytes, uint32_t& width, uint32_t& height, bool& alpha)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return {};
    width = image.width;
    height = image.height;
    alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return {};
    return pixels;
}

class Texture2DGLES : public testing::Test
{
protected:
    void SetUp() override { device = glestest::DrawIntoMainTarget(); }
    void TearDown() override
    {
        EXPECT_TRUE(device->GL().CheckGLError("texture draw", __FILE__, __LINE__));
        device->ResetCachedState();
        for (Texture2D* texture : textures)
        {
            texture->CleanupBeforeDestroy();
            Object::DestroyAndFree(texture);
        }
    }

    Texture2D& NewTexture(int32_t width, int32_t height, int32_t format)
    {
        auto* texture = static_cast<Texture2D*>(
            Object::Produce(Texture2D::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        texture->ResetToDefaults();
        textures.push_back(texture);
        EXPECT_TRUE(texture->InitTexture(width, height, format, 0, 1, -1, nullptr));
        return *texture;
    }

    // Black, then red over the left half below row 60, then a green bar from column 20 to 60 over rows
    // 80-100: flat colours, so every pixel is known exactly.
    void DrawScene()
    {
        const float black[4] = {0, 0, 0, 1};
        device->ClearTarget(kClearColor | kClearDepth, black, 1.0f, 0);
        glestest::Program colored(glestest::kColoredSource);
        colored.Apply();
        DrawQuad(0, 0, 40, 60, {255, 0, 0, 255}, false);
        DrawQuad(20, 80, 60, 100, {0, 255, 0, 255}, false);
    }
    static void SceneColor(int x, int y, uint8_t (&rgb)[3])
    {
        rgb[0] = x < 40 && y < 60 ? 255 : 0;
        rgb[1] = x >= 20 && x < 60 && y >= 80 && y < 100 ? 255 : 0;
        rgb[2] = 0;
    }

    GfxDeviceGLES* device = nullptr;
    std::vector<Texture2D*> textures;
};

TEST_F(Texture2DGLES, SetPixelsThenApplySamplesBackExactlyWithPointFiltering)
{
    // 8 x 6 texels of distinct colours stretched over the target: each texel covers 10 x 20 pixels.
    Texture2D& texture = NewTexture(8, 6, kTexFormatRGBA32);
    std::vector<ColorRGBAf> colors;
    for (int y = 0; y < 6; y++)
        for (int x = 0; x < 8; x++)
            colors.emplace_back(x * 32 / 255.0f, y * 40 / 255.0f, (x + y) * 16 / 255.0f, 1.0f);
    texture.SetPixels(0, 0, 8, 6, int32_t(colors.size()), colors.data(), 0, 0);
    texture.GetSettings().m_FilterMode = 0;
    texture.GetSettings().m_WrapMode = 1;
    texture.Apply(false, false);
    ASSERT_TRUE(texture.IsUploaded());

    const float black[4] = {0, 0, 0, 1};
    device->ClearTarget(kClearColor | kClearDepth, black, 1.0f, 0);
    glestest::Program textured(glestest::kTexturedSource);
    textured.Apply(texture.GetDeviceTextureId());
    DrawQuad(0, 0, kWidth, kHeight, {255, 255, 255, 255}, true);
    const std::vector<uint8_t> pixels = glestest::ReadBackMainTarget(*device);
    int wrong = 0;
    for (int y = 0; y < kHeight; y++)
        for (int x = 0; x < kWidth; x++)
        {
            const int tx = x / 10;
            const int ty = y / 20;
            const uint8_t* p = &pixels[(size_t(y) * kWidth + x) * 4];
            if (p[0] != tx * 32 || p[1] != ty * 40 || p[2] != (tx + ty) * 16 || p[3] != 255)
                ++wrong;
        }
    EXPECT_EQ(wrong, 0);
    if (wrong != 0)
        glestest::WriteMainTargetPNG(testing::TempDir() + "texture2d-sampled.png", pixels);
}

TEST_F(Texture2DGLES, ReadPixelsOfADrawnTargetHoldsItsAnalyticPixels)
{
    for (const auto& [format, insideFrame] : {std::pair{kTexFormatRGBA32, true}, std::pair{kTexFormatRGB24, false}})
    {
        SCOPED_TRACE(format);
        if (insideFrame)
            device->BeginFrame();
        DrawScene();
        Texture2D& texture = NewTexture(kWidth, kHeight, format);
        LogCapture log;
        texture.ReadPixels(0, 0, 0, kWidth, kHeight, 0, 0, false, false);
        if (insideFrame)
            device->EndFrame();
        // Outside a frame the read of the back buffer is reported and still done.
        EXPECT_EQ(log.Count("ReadPixels was called to read pixels from system frame buffer, while not inside drawing "
                            "frame."),
                  insideFrame ? 0 : 1);
        ImageView view;
        ASSERT_TRUE(texture.GetImageView(view, 0, 0));
        const int bytesPerPixel = format == kTexFormatRGBA32 ? 4 : 3;
        int wrong = 0;
        for (int y = 0; y < kHeight; y++)
            for (int x = 0; x < kWidth; x++)
            {
                uint8_t rgb[3];
                SceneColor(x, y, rgb);
                const uint8_t* p = view.Row(y) + x * bytesPerPixel;
                if (p[0] != rgb[0] || p[1] != rgb[1] || p[2] != rgb[2] || (bytesPerPixel == 4 && p[3] != 255))
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(Texture2DGLES, EncodedPNGDecodesToTheTexturePixelsTopRowFirst)
{
    for (const int32_t format : {kTexFormatRGBA32, kTexFormatRGB24})
    {
        SCOPED_TRACE(format);
        DrawScene();
        Texture2D& texture = NewTexture(kWidth, kHeight, format);
        device->BeginFrame();
        texture.ReadPixels(0, 0, 0, kWidth, kHeight, 0, 0, false, false);
        device->EndFrame();
        if (format == kTexFormatRGBA32)
        {
            texture.SetPixel(0, 5, 110, ColorRGBAf(0.2f, 0.4f, 0.6f, 0.8f));
        }
        dynamic_array<uint8_t> bytes(kMemTempAlloc);
        ASSERT_TRUE(texture.EncodeToPNG(bytes));
        uint32_t width = 0, height = 0;
        bool alpha = false;
        const std::vector<uint8_t> decoded = DecodePNG(bytes, width, height, alpha);
        ASSERT_EQ(width, uint32_t(kWidth));
        ASSERT_EQ(height, uint32_t(kHeight));
        EXPECT_EQ(alpha, format == kTexFormatRGBA32);
        ImageView view;
        ASSERT_TRUE(texture.GetImageView(view, 0, 0));
        const int bytesPerPixel = format == kTexFormatRGBA32 ? 4 : 3;
        int wrong = 0;
        for (int y = 0; y < kHeight; y++)
            for (int x = 0; x < kWidth; x++)
            {
                const uint8_t* stored = view.Row(kHeight - 1 - y) + x * bytesPerPixel;
                const uint8_t* file = &decoded[(size_t(y) * kWidth + x) * 4];
                const uint8_t a = bytesPerPixel == 4 ? stored[3] : 255;
                if (file[0] != stored[0] || file[1] != stored[1] || file[2] != stored[2] || file[3] != a)
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0);
        if (format == kTexFormatRGBA32)
        {
            EXPECT_EQ(decoded[(size_t(kHeight - 1 - 110) * kWidth + 5) * 4 + 3], 204);
        }
    }
}
} // namespace
