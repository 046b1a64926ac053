#include <gtest/gtest.h>
#include <png.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "Classes/Display/DisplayConnection.h"
#include "Classes/Display/DisplayManager.h"
#include "Classes/Display/Screenshot.h"
#include "Classes/UI/TessalyDisplaySurfaceMTL.h"
#include "Classes/UI/tests/MetalStackSupport.h"
#include "Platform/Metal/MetalLayer.h"
#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/Graphics/LowerResBlitTexture.h"
#include "Runtime/Graphics/ScreenManager.h"

using namespace metalstacktest;

namespace
{
class MetalSurfaceTest : public testing::Test
{
protected:
    void SetUp() override { EnsureMetalStack(); }
    void TearDown() override { MainDisplay().recreateSurface(Params()); }

    static DisplayConnection& MainDisplay() { return *DisplayManager::Instance().mainDisplay(); }
};

std::vector<uint8_t> PixelAt(const ShownFrame& frame, uint32_t x, uint32_t y)
{
    const size_t at = (size_t(y) * frame.width + x) * 4;
    return {frame.rgba[at], frame.rgba[at + 1], frame.rgba[at + 2], frame.rgba[at + 3]};
}

uint32_t Samples(const std::shared_ptr<mtl::Texture>& texture)
{
    return texture ? texture->SampleCount() : 0;
}
} // namespace

TEST_F(MetalSurfaceTest, EachSettingBuildsItsTexturesAndTheFrameReachesTheScreenInTheClearColour)
{
    struct Case
    {
        const char* what;
        RenderingSurfaceParams params;
        uint32_t targetWidth;  // 0: no rendering texture
        uint32_t multisamples; // 0: no multisample texture
        uint32_t depthSamples;
        mtl::PixelFormat format;
        std::vector<uint8_t> shown; // centre pixel of the presented frame, RGBA
    };
    const std::vector<uint8_t> linear{64, 128, 191, 255};
    const std::vector<uint8_t> encoded{137, 188, 225, 255};
    const Case cases[] = {
        {"layer size", Params(), 0, 0, 1, mtl::PixelFormat::kBGRA8Unorm, linear},
        {"4 samples at the layer size", Params(4), 0, 4, 4, mtl::PixelFormat::kBGRA8Unorm, linear},
        {"8 samples fall back to 4", Params(8), 0, 4, 4, mtl::PixelFormat::kBGRA8Unorm, linear},
        {"smaller rendering size", Params(0, 40, 60), 40, 0, 1, mtl::PixelFormat::kBGRA8Unorm, linear},
        {"smaller and multisampled", Params(4, 40, 60), 40, 4, 4, mtl::PixelFormat::kBGRA8Unorm, linear},
        {"sRGB", Params(4, 20, 30, 1), 20, 4, 4, mtl::PixelFormat::kBGRA8Unorm_sRGB, encoded},
        {"depth and stencil disabled", Params(0, -1, -1, 0, 1), 0, 0, 1, mtl::PixelFormat::kBGRA8Unorm, linear},
    };
    const float clear[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MainDisplay().recreateSurface(c.params);
        TessalyDisplaySurfaceMTL& s = MainSurface();
        EXPECT_EQ(s.systemWidth, kSystemWidth);
        EXPECT_EQ(s.systemHeight, kSystemHeight);
        EXPECT_EQ(s.targetColorRT ? s.targetColorRT->Width() : 0u, c.targetWidth);
        EXPECT_EQ(Samples(s.targetAAColorRT), c.multisamples);
        EXPECT_EQ(Samples(s.depthTexture), c.depthSamples);
        EXPECT_EQ(Samples(s.stencilTexture), c.depthSamples);
        EXPECT_EQ(s.layer->GetPixelFormat(), c.format);
        if (s.targetColorRT)
        {
            EXPECT_EQ(s.targetColorRT->Format(), c.format);
        }
        if (s.targetAAColorRT)
        {
            EXPECT_EQ(s.targetAAColorRT->Format(), c.format);
        }

        RenderClearFrame(clear);
        const ShownFrame frame = MainShownFrame();
        ASSERT_EQ(frame.width, kSystemWidth);
        ASSERT_EQ(frame.height, kSystemHeight);
        EXPECT_EQ(PixelAt(frame, 40, 60), c.shown);
        EXPECT_EQ(PixelAt(frame, 79, 119), c.shown);
        // Outside a frame the record holds no drawable.
        EXPECT_EQ(s.drawable, nullptr);
        EXPECT_EQ(s.systemColorTexture, nullptr);
    }
}

TEST_F(MetalSurfaceTest, WithoutARenderingTextureTheEngineRendersIntoEachFramesDrawable)
{
    MainDisplay().recreateSurface(Params());
    TessalyDisplaySurfaceMTL& s = MainSurface();
    GfxDeviceMetal* device = GetMetalDevice();
    ASSERT_NE(device, nullptr);
    std::vector<const mtl::Texture*> seen;
    const float clear[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (int frame = 0; frame < 2; ++frame)
    {
        device->BeginFrame();
        ASSERT_NE(s.systemColorTexture, nullptr);
        EXPECT_EQ(device->TextureOf(s.engineColorBuffer), s.systemColorTexture);
        EXPECT_EQ(device->TextureOf(device->GetBackBufferColorSurface()), s.systemColorTexture);
        seen.push_back(s.systemColorTexture.get());
        device->ClearTarget(kClearColor, clear, 1.0f, 0);
        device->EndFrame();
        device->PresentFrame();
        device->FinishRendering();
    }
    // The frame on screen holds its drawable, so the next frame renders into another one.
    EXPECT_NE(seen[0], seen[1]);
}

// The rendering texture reaches the screen through the screen's blit texture, lent the texture for the
// copy; Metal's rows run from the top, so its vertical texel step is negative.
TEST_F(MetalSurfaceTest, ARenderingTextureIsCopiedThroughTheScreensBlitTexture)
{
    MainDisplay().recreateSurface(Params(0, 640, 360));
    TessalyDisplaySurfaceMTL& s = MainSurface();
    ASSERT_NE(s.targetColorRT, nullptr);
    const float clear[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    RenderClearFrame(clear);

    const LowerResBlitTexture& blit = *GetScreenManager().GetLowerResBlitTexture();
    EXPECT_EQ(blit.GetWidth(), 640);
    EXPECT_EQ(blit.GetHeight(), 360);
    float texelX = 0, texelY = 0;
    blit.GetTexelSize(&texelX, &texelY);
    EXPECT_FLOAT_EQ(texelX, 1.0f / 640.0f);
    EXPECT_FLOAT_EQ(texelY, -1.0f / 360.0f);
    EXPECT_EQ(GetMetalDevice()->TextureForId(blit.GetDeviceTextureId()), s.targetColorRT);
    const ShownFrame frame = MainShownFrame();
    ASSERT_EQ(frame.width, kSystemWidth);
    EXPECT_EQ(PixelAt(frame, 40, 60), (std::vector<uint8_t>{64, 128, 191, 255}));
}

TEST_F(MetalSurfaceTest, RebuildingWithUnchangedSettingsMakesNothingNew)
{
    MainDisplay().recreateSurface(Params(4, 40, 60));
    TessalyDisplaySurfaceMTL& s = MainSurface();
    const auto target = s.targetColorRT;
    const auto multisample = s.targetAAColorRT;
    const auto depth = s.depthTexture;
    const auto stencil = s.stencilTexture;
    RenderSurfaceBase* color = s.engineColorBuffer;
    const TextureID colorId = s.engineColorBuffer->textureId;
    RenderSurfaceBase* engineDepth = s.engineDepthBuffer;

    MainDisplay().recreateSurface(Params(4, 40, 60));
    EXPECT_EQ(s.targetColorRT, target);
    EXPECT_EQ(s.targetAAColorRT, multisample);
    EXPECT_EQ(s.depthTexture, depth);
    EXPECT_EQ(s.stencilTexture, stencil);
    EXPECT_EQ(s.engineColorBuffer, color);
    EXPECT_EQ(s.engineColorBuffer->textureId, colorId);
    EXPECT_EQ(s.engineDepthBuffer, engineDepth);
}

TEST_F(MetalSurfaceTest, AFrameWithoutADrawableIsSkippedForTheDisplay)
{
    MainDisplay().recreateSurface(Params());
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    RenderClearFrame(red);
    TessalyDisplaySurfaceMTL& s = MainSurface();
    const uint64_t presented = s.layer->PresentedFrameCount();

    // One drawable is on screen; hold the other two so none is left.
    s.layer->SetNextDrawableTimeoutSeconds(0.0);
    auto first = s.layer->NextDrawable();
    auto second = s.layer->NextDrawable();
    ASSERT_NE(second, nullptr);
    RenderSurfaceBase* color = s.engineColorBuffer;
    const float blue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    RenderClearFrame(blue);
    EXPECT_EQ(s.layer->PresentedFrameCount(), presented);
    EXPECT_EQ(s.engineColorBuffer, color);
    // Nothing of the skipped frame reaches the frame on screen.
    EXPECT_EQ(MainShownFrame().rgba[0], 255);

    first.reset();
    second.reset();
    s.layer->SetNextDrawableTimeoutSeconds(1.0);
    RenderClearFrame(blue);
    EXPECT_EQ(s.layer->PresentedFrameCount(), presented + 1);
    EXPECT_EQ(MainShownFrame().rgba[2], 255);
}

// The layer's few drawables are handed out in turn: once the first frames made them, a frame's
// drawable, taken, presented and dropped, allocates nothing.
TEST_F(MetalSurfaceTest, AfterTheFirstFramesADrawableTakenAndPresentedAllocatesNothing)
{
    MainDisplay().recreateSurface(Params());
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    RenderClearFrame(red);
    RenderClearFrame(red);
    mtl::MetalLayer& layer = *MainSurface().layer;
    const uint64_t presentedBefore = layer.PresentedFrameCount();
    const uint64_t allocationsBefore = AllocatorRegistryInstance().GetTotalAllocationCount();
    for (int frame = 0; frame < 6; frame++)
    {
        if (const std::shared_ptr<mtl::Drawable> drawable = layer.NextDrawable())
            drawable->PresentNow();
    }
    EXPECT_EQ(AllocatorRegistryInstance().GetTotalAllocationCount(), allocationsBefore);
    EXPECT_EQ(layer.PresentedFrameCount(), presentedBefore + 6);
}

TEST_F(MetalSurfaceTest, TheScreenshotIsTheLastPresentedFrameAtTheSurfacesSize)
{
    MainDisplay().recreateSurface(Params(4, 40, 60));
    const float colour[4] = {1.0f, 0.5f, 0.0f, 1.0f};
    RenderClearFrame(colour);
    const std::string path = testing::TempDir() + "views_metal_screenshot_" + std::to_string(getpid()) + ".png";
    std::string reason;
    ASSERT_TRUE(WriteLastPresentedFrameAsPNG(path.c_str(), reason)) << reason;

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    std::remove(path.c_str());
    EXPECT_EQ(image.width, kSystemWidth);
    EXPECT_EQ(image.height, kSystemHeight);
    for (size_t at : {size_t(0), pixels.size() - 4})
        EXPECT_EQ(std::vector<uint8_t>(pixels.begin() + at, pixels.begin() + at + 4),
                  (std::vector<uint8_t>{255, 128, 0, 255}));
}
