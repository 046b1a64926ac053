#include <gtest/gtest.h>

#include "Platform/Metal/CommandBuffer.h"
#include "Platform/Metal/Device.h"
#include "Runtime/GfxDevice/metal/MetalBuiltinPrograms.h"
#include "Runtime/GfxDevice/metal/MetalSurfaceFunctions.h"
#include "Runtime/GfxDevice/metal/tests/MetalTestDevice.h"

namespace
{
using MetalSurfaceTest = metaltest::MetalDeviceTest;

struct Made
{
    mtl::TextureType type;
    uint32_t samples;
    bool resolve;
};

Made Describe(const std::shared_ptr<mtl::Texture>& texture, const std::shared_ptr<mtl::Texture>& resolve)
{
    return {texture ? texture->Type() : mtl::TextureType::k2D, texture ? texture->SampleCount() : 0u,
            resolve && resolve->SampleCount() == 1 && resolve->Type() == mtl::TextureType::k2D};
}
} // namespace

TEST_F(MetalSurfaceTest, ColorStorageFollowsTheSampleCountAndTheRenderIntoResolveFlag)
{
    const struct
    {
        const char* what;
        int samples;
        bool intoResolve;
        Made made;
    } cases[] = {
        {"single sample", 1, false, {mtl::TextureType::k2D, 1, false}},
        {"4 samples resolve into a 2D texture", 4, false, {mtl::TextureType::k2DMultisample, 4, true}},
        {"8 samples are made with 4", 8, false, {mtl::TextureType::k2DMultisample, 4, true}},
        {"rendering into the resolve texture takes 1 sample", 4, true, {mtl::TextureType::k2D, 1, true}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        RenderSurfaceBase* surface = device->AllocRenderSurface(true);
        surface->width = surface->height = 8;
        surface->samples = c.samples;
        surface->dimension = kTexDim2D;
        device->SetRenderSurfaceFlags(surface, c.intoResolve ? uint32_t(kMetalSurfaceRenderIntoResolve) : 0u, 0);
        ASSERT_TRUE(device->CreateColorSurfaceStorage(surface, 7));
        const Made made = Describe(AsMetalSurface(surface)->texture, AsMetalSurface(surface)->resolveTexture);
        EXPECT_EQ(made.type, c.made.type);
        EXPECT_EQ(made.samples, c.made.samples);
        EXPECT_EQ(made.resolve, c.made.resolve);
        EXPECT_EQ(AsMetalSurface(surface)->texture->Format(), mtl::PixelFormat::kRGBA8Unorm);
        device->DestroySurfaceStorage(surface);
        device->DeallocRenderSurface(surface);
    }
}

TEST_F(MetalSurfaceTest, DepthStorageHasAStencilTextureOnlyForTheStencilFormat)
{
    RenderSurfaceBase* plain = MakeDepth(4, 4, 1);
    EXPECT_EQ(AsMetalSurface(plain)->texture->Format(), mtl::PixelFormat::kDepth32Float);
    EXPECT_EQ(AsMetalSurface(plain)->stencilTexture, nullptr);
    RenderSurfaceBase* stencil = MakeDepth(4, 4, 2);
    ASSERT_NE(AsMetalSurface(stencil)->stencilTexture, nullptr);
    EXPECT_EQ(AsMetalSurface(stencil)->stencilTexture->Format(), mtl::PixelFormat::kStencil8);
    RenderSurfaceBase* none = MakeDepth(4, 4, 0);
    EXPECT_EQ(AsMetalSurface(none)->texture, nullptr);
    // Storage the record asked not to have is not made.
    RenderSurfaceBase* empty = device->CreateRenderColorSurface(0, 4, 4, 1, 1, kTexDim2D, 7, kSurfaceCreateNoStorage);
    surfaces.push_back(empty);
    EXPECT_EQ(AsMetalSurface(empty)->texture, nullptr);
    // Nor are cube arrays, which the capabilities never report; the record says so.
    RenderSurfaceBase* cubes = device->CreateRenderColorSurface(0, 4, 4, 1, 12, kTexDimCubeArray, 7, 0);
    surfaces.push_back(cubes);
    EXPECT_EQ(AsMetalSurface(cubes)->texture, nullptr);
    EXPECT_NE(cubes->flags & kSurfaceCreateNoStorage, 0u);
}

TEST_F(MetalSurfaceTest, CopyingARecordOntoItsOwnTextureKeepsTheDestinationsFlags)
{
    RenderSurfaceBase* source = MakeColor(4, 4, 7, 1, 1001);
    RenderSurfaceBase* same = device->AllocRenderSurface(true);
    same->textureId = 1001;
    same->width = same->height = 4;
    device->SetRenderSurfaceFlags(same, 1, 0);
    device->SetRenderSurfaceFlags(source, 2, 0);
    device->CopyRenderSurfaceRecord(same, source);
    EXPECT_EQ(AsMetalSurface(same)->metalFlags, 1u);
    EXPECT_EQ(AsMetalSurface(same)->texture, AsMetalSurface(source)->texture);

    RenderSurfaceBase* other = device->AllocRenderSurface(true);
    other->textureId = 2002;
    device->SetRenderSurfaceFlags(other, 1, 0);
    device->CopyRenderSurfaceRecord(other, source);
    EXPECT_EQ(AsMetalSurface(other)->metalFlags, 2u);
    EXPECT_EQ(other->textureId, 1001u);
    device->DeallocRenderSurface(same);
    device->DeallocRenderSurface(other);
}

// The shell's entries act on the main device.
TEST(MetalShellSurfaces, ASurfaceKeepsItsTextureIdWhenRewrappedAndReportsItsFormats)
{
    metaltest::EnsureMetalDevice();
    GfxDeviceMetal* device = GetMetalDevice();
    ASSERT_NE(device, nullptr);
    const auto gpu = device->Device();
    auto first = gpu->NewTexture(mtl::TextureDescriptor::Texture2D(mtl::PixelFormat::kBGRA8Unorm, 4, 4, false));
    auto second = gpu->NewTexture(mtl::TextureDescriptor::Texture2D(mtl::PixelFormat::kBGRA8Unorm, 4, 4, false));
    const RenderSurfaceDesc desc{4, 4, 1, 8, 1};
    RenderSurfaceBase* surface = EngineMetalRenderSurfaceFromDrawable(nullptr, first, nullptr, desc);
    ASSERT_NE(surface, nullptr);
    const TextureID id = surface->textureId;
    EXPECT_NE(id, 0u);
    EXPECT_EQ(surface->samples, 4) << "8 samples are read as 4";
    EXPECT_EQ(surface->isBackBuffer, 1);
    EXPECT_EQ(device->TextureForId(id), first);
    EXPECT_EQ(EngineMetalRenderSurfaceFromDrawable(surface, second, nullptr, desc), surface);
    EXPECT_EQ(surface->textureId, id);
    EXPECT_EQ(device->TextureForId(id), second);
    EXPECT_EQ(MetalSurfaceColorPixelFormat(surface), uint32_t(mtl::PixelFormat::kBGRA8Unorm));
    EXPECT_EQ(MetalSurfaceStencilPixelFormat(surface), 0u);

    auto depth = gpu->NewTexture(mtl::TextureDescriptor::Texture2D(mtl::PixelFormat::kDepth32Float, 4, 4, false));
    auto stencil = gpu->NewTexture(mtl::TextureDescriptor::Texture2D(mtl::PixelFormat::kStencil8, 4, 4, false));
    RenderSurfaceBase* depthSurface = EngineMetalRenderSurfaceFromTexture(nullptr, depth, stencil, desc);
    EXPECT_EQ(depthSurface->isColor, 0);
    EXPECT_EQ(MetalSurfaceStencilPixelFormat(depthSurface), uint32_t(mtl::PixelFormat::kStencil8));
    // A record without a texture has no storage.
    EXPECT_EQ(EngineMetalRenderSurfaceFromDrawable(surface, nullptr, nullptr, desc), surface);
    EXPECT_EQ(surface->flags, kSurfaceCreateNoStorage);
    EXPECT_EQ(MetalSurfaceColorPixelFormat(surface), 0u);
    device->DeleteTexture(id);
    device->DeleteTexture(depthSurface->textureId);
    device->DeallocRenderSurface(surface);
    device->DeallocRenderSurface(depthSurface);
}

TEST_F(MetalSurfaceTest, TheFinalBlitBuildsOnePipelinePerTargetFormatAndStretchesTheSource)
{
    const auto gpu = device->Device();
    auto source = gpu->NewTexture(mtl::TextureDescriptor::Texture2D(mtl::PixelFormat::kRGBA8Unorm, 2, 2, false));
    const uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    ASSERT_TRUE(source->ReplaceRegion({0, 0, 2, 2}, 0, texels, 8));
    device->RegisterTexture(701, source);
    const auto target = [&](mtl::PixelFormat format)
    { return gpu->NewTexture(mtl::TextureDescriptor::Texture2D(format, 8, 8, false)); };

    BlitProgramSet blit;
    ASSERT_TRUE(BlitPrepare(blit, *device, target(mtl::PixelFormat::kBGRA8Unorm)));
    const auto first = blit.pipeline;
    auto shown = target(mtl::PixelFormat::kBGRA8Unorm);
    ASSERT_TRUE(BlitPrepare(blit, *device, shown));
    EXPECT_EQ(blit.pipeline, first);
    EXPECT_EQ(blit.pipeline->Descriptor().label, "Final Blit");
    BlitDraw(blit, *device, 701);
    device->CommitCommandBuffer(true);
    const std::vector<uint8_t> pixels = mtl::CopyPixelsAsRGBA8(*shown);
    const auto at = [&](int x, int y)
    { return std::vector<uint8_t>(pixels.begin() + (y * 8 + x) * 4, pixels.begin() + (y * 8 + x) * 4 + 4); };
    // Texel centres land on the quarter points; the corners keep the corner texels.
    EXPECT_EQ(at(0, 0), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(at(7, 0), (std::vector<uint8_t>{0, 255, 0, 255}));
    EXPECT_EQ(at(0, 7), (std::vector<uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ(at(7, 7), (std::vector<uint8_t>{255, 255, 255, 255}));
    // Between them the linear filter of the blit's own sampler mixes.
    EXPECT_GT(at(3, 0)[0], 0);
    EXPECT_GT(at(3, 0)[1], 0);

    ASSERT_TRUE(BlitPrepare(blit, *device, target(mtl::PixelFormat::kRGBA8Unorm_sRGB)));
    EXPECT_NE(blit.pipeline, first);
}
