#include <gtest/gtest.h>

#include "Platform/Metal/Device.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/metal/MetalSurfaceFunctions.h"
#include "Runtime/GfxDevice/metal/tests/MetalTestDevice.h"

namespace
{
class GfxDeviceMetalTest : public testing::Test
{
protected:
    void SetUp() override
    {
        metaltest::EnsureMetalDevice();
        device = GetMetalDevice();
        ASSERT_NE(device, nullptr);
    }

    std::shared_ptr<mtl::Texture> MakeTexture(uint32_t width, uint32_t height)
    {
        return device->Device()->NewTexture(
            mtl::TextureDescriptor::Texture2D(mtl::PixelFormat::kRGBA8Unorm, width, height, false));
    }

    GfxDeviceMetal* device = nullptr;
};

RenderTargetSetup OneTarget(RenderSurfaceBase* color, int mipLevel = 0)
{
    RenderTargetSetup setup{};
    setup.color[0] = color;
    setup.colorCount = 1;
    setup.mipLevel = mipLevel;
    setup.cubeFace = -1;
    return setup;
}
} // namespace

TEST_F(GfxDeviceMetalTest, FilledSurfacesClampTheirSampleCount)
{
    const struct
    {
        int requested;
        int stored;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {4, 4}, {8, 4}, {-3, 1}};
    for (const auto& c : cases)
    {
        RenderSurfaceBase* surface =
            MetalFillRenderSurface(nullptr, true, kTexDim2D, 77, 80, 0, RenderSurfaceDesc{16, 8, 1, c.requested, 1});
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->samples, c.stored) << c.requested;
        EXPECT_EQ(surface->textureId, 77u);
        EXPECT_EQ(surface->width, 16);
        EXPECT_EQ(surface->height, 8);
        EXPECT_EQ(surface->isBackBuffer, 1);
        EXPECT_EQ(static_cast<RenderSurfaceMetal*>(surface)->pixelFormat, 80u);
        device->DeallocRenderSurface(surface);
    }
}

TEST_F(GfxDeviceMetalTest, EmptySurfacesHaveNoStorage)
{
    RenderSurfaceBase* surface = MetalCreateEmptyRenderSurface(false, RenderSurfaceDesc{10, 20, 1, 4, 0});
    EXPECT_EQ(surface->textureId, 0u);
    EXPECT_EQ(surface->samples, 1);
    EXPECT_EQ(surface->flags, kSurfaceCreateNoStorage);
    EXPECT_EQ(surface->dimension, kTexDim2D);
    EXPECT_EQ(surface->isColor, 0);
    EXPECT_EQ(surface->isBackBuffer, 0);
    device->DeallocRenderSurface(surface);
}

TEST_F(GfxDeviceMetalTest, ASurfaceKeepsItsTextureIdWhenRewrapped)
{
    auto first = MakeTexture(4, 4);
    auto second = MakeTexture(4, 4);
    const RenderSurfaceDesc desc{4, 4, 1, 1, 1};
    RenderSurfaceBase* surface = EngineMetalRenderSurfaceFromDrawable(nullptr, first, nullptr, desc);
    ASSERT_NE(surface, nullptr);
    const TextureID id = surface->textureId;
    EXPECT_NE(id, 0u);
    EXPECT_EQ(device->TextureForId(id), first);

    EXPECT_EQ(EngineMetalRenderSurfaceFromDrawable(surface, second, nullptr, desc), surface);
    EXPECT_EQ(surface->textureId, id);
    EXPECT_EQ(device->TextureForId(id), second);
    EXPECT_EQ(static_cast<RenderSurfaceMetal*>(surface)->texture, second.get());
    // A null record gets a fresh id.
    EXPECT_NE(MetalTextureIdFor(nullptr, first), id);

    device->DeleteTexture(id);
    EXPECT_EQ(device->TextureForId(id), nullptr);
    device->DeallocRenderSurface(surface);
}

TEST_F(GfxDeviceMetalTest, DepthSurfacesKeepTheirStencilTexture)
{
    auto depth =
        device->Device()->NewTexture(mtl::TextureDescriptor::Texture2D(mtl::PixelFormat::kDepth32Float, 4, 4, false));
    RenderSurfaceBase* surface = EngineMetalRenderSurfaceFromTexture(nullptr, depth, nullptr, {4, 4, 1, 1, 1});
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->isColor, 0);
    EXPECT_EQ(static_cast<RenderSurfaceMetal*>(surface)->secondTexture, nullptr);
    EXPECT_EQ(static_cast<RenderSurfaceMetal*>(surface)->pixelFormat, 252u);
    device->DeleteTexture(surface->textureId);
    device->DeallocRenderSurface(surface);
}

TEST_F(GfxDeviceMetalTest, TargetsSetDirectlyTakeTheirViewportFromTheMipLevel)
{
    RenderSurfaceBase* surface = MetalCreateEmptyRenderSurface(true, RenderSurfaceDesc{80, 120, 1, 1, 1});
    MetalSetRenderTargetsDirect(OneTarget(surface, 1));
    EXPECT_EQ(device->CurrentTargets().color[0], surface);
    EXPECT_EQ(device->Viewport()[2], 40);
    EXPECT_EQ(device->Viewport()[3], 60);
    device->DeallocRenderSurface(surface);
    EXPECT_EQ(device->CurrentTargets().color[0], nullptr);
}

TEST_F(GfxDeviceMetalTest, ClearAndReadBackGoThroughTheGPUBottomRowFirst)
{
    auto texture = MakeTexture(2, 2);
    RenderSurfaceBase* surface = EngineMetalRenderSurfaceFromDrawable(nullptr, texture, nullptr, {2, 2, 1, 1, 1});
    device->SetRenderTargets(OneTarget(surface));
    const float green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    device->ClearTarget(kClearColor, green, 1.0f, 0);

    uint8_t rgba[16] = {};
    ASSERT_TRUE(device->ReadbackPixels(0, 0, 2, 2, rgba));
    EXPECT_EQ(rgba[1], 255);
    EXPECT_EQ(rgba[13], 255);

    // Mark the top row and read one row from the top.
    const uint8_t top[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    ASSERT_TRUE(texture->ReplaceRegion({0, 0, 2, 1}, 0, top, 8));
    uint8_t row[8] = {};
    ASSERT_TRUE(device->ReadbackPixels(0, 1, 2, 1, row));
    EXPECT_EQ(row[0], 9);
    EXPECT_FALSE(device->ReadbackPixels(1, 1, 2, 1, row));

    device->DeleteTexture(surface->textureId);
    device->DeallocRenderSurface(surface);
}

TEST_F(GfxDeviceMetalTest, TheCopyIntoTheSystemSurfaceScalesTheSource)
{
    auto source = MakeTexture(2, 2);
    const uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    ASSERT_TRUE(source->ReplaceRegion({0, 0, 2, 2}, 0, texels, 8));
    auto target = MakeTexture(8, 8);
    RenderSurfaceBase* from = EngineMetalRenderSurfaceFromDrawable(nullptr, source, nullptr, {2, 2, 1, 1, 1});
    RenderSurfaceBase* to = EngineMetalRenderSurfaceFromDrawable(nullptr, target, nullptr, {8, 8, 1, 1, 1});

    MetalCopyResources& resources = MetalCopyResourcesInstance();
    const GfxDeviceStats before = device->GetFrameStats();
    device->SetRenderTargets(OneTarget(to));
    MetalCopyPipelinePrepare(resources, to);
    MetalCopyPipelineDraw(resources, *device, from->textureId);
    device->CommitAndWait();
    // One triangle covering the target, after one change of targets.
    const GfxDeviceStats& after = device->GetFrameStats();
    EXPECT_EQ(after.drawCalls, before.drawCalls + 1);
    EXPECT_EQ(after.vertices, before.vertices + 3);
    EXPECT_EQ(after.primitives, before.primitives + 1);
    EXPECT_EQ(after.renderTargetChanges, before.renderTargetChanges + 1);

    const std::vector<uint8_t> pixels = mtl::CopyPixelsAsRGBA8(*target);
    auto at = [&](int x, int y)
    { return std::vector<uint8_t>(pixels.begin() + (y * 8 + x) * 4, pixels.begin() + (y * 8 + x) * 4 + 4); };
    // Texel centres land on the quarter points; the corners keep the corner texels.
    EXPECT_EQ(at(0, 0), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(at(7, 0), (std::vector<uint8_t>{0, 255, 0, 255}));
    EXPECT_EQ(at(0, 7), (std::vector<uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ(at(7, 7), (std::vector<uint8_t>{255, 255, 255, 255}));

    for (RenderSurfaceBase* surface : {from, to})
    {
        device->DeleteTexture(surface->textureId);
        device->DeallocRenderSurface(surface);
    }
}
