#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Metal/Texture.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/metal/tests/MetalTestDevice.h"
#include "Runtime/Image/ImageView.h"

namespace
{
using MetalRenderPassTest = metaltest::MetalDeviceTest;

std::vector<uint8_t> Pixels(RenderSurfaceBase* surface)
{
    return mtl::CopyPixelsAsRGBA8(*AsMetalSurface(surface)->texture);
}

bool AllPixelsAre(const std::vector<uint8_t>& rgba, std::vector<uint8_t> pixel)
{
    for (size_t i = 0; i < rgba.size(); i += 4)
    {
        if (!std::equal(pixel.begin(), pixel.end(), rgba.begin() + i))
            return false;
    }
    return !rgba.empty();
}

template <typename T> std::vector<T> Samples(const mtl::Texture& texture)
{
    std::vector<T> values(texture.Width() * texture.Height());
    std::memcpy(values.data(), texture.LevelData(0), values.size() * sizeof(T));
    return values;
}
} // namespace

TEST_F(MetalRenderPassTest, AClearBeforeAnyDrawIsTheLoadActionAndOneInsideAPassIsAQuadThatKeepsTheCallersState)
{
    RenderSurfaceBase* color = MakeColor(8, 8);
    RenderSurfaceBase* depth = MakeDepth(8, 8, 2);
    device->SetRenderTargets(Targets(color, depth));
    auto recording = Recording();
    const float red[4] = {1, 0, 0, 1}, green[4] = {0, 1, 0, 1};
    // The engine's depth 0 is stored as 1: depth is reversed.
    device->ClearTarget(kClearColor | kClearDepth | kClearStencil, red, 0.0f, 3);
    EXPECT_TRUE(device->IsPassActive());

    BlendStateDesc blend{};
    blend.targets[0] = {15, kBlendSrcAlpha, kBlendOneMinusSrcAlpha, kBlendOne, kBlendZero, 0, 0, 0};
    const DeviceBlendState* callerBlend = device->CreateBlendState(blend);
    const DeviceDepthState* callerDepth = device->CreateDepthState({1, kCompareLess});
    StencilStateDesc stencil{};
    const DeviceStencilState* callerStencil = device->CreateStencilState(stencil);
    const DeviceRasterState* callerRaster = device->CreateRasterState({2, 1, 0.5f});
    GpuProgramMetal* vertex = MakeProgram(true);
    GpuProgramMetal* fragment = MakeProgram(false);
    GpuProgramParameters parameters;
    parameters.MakeReady();
    SetPrograms(vertex, fragment, &parameters, &parameters);
    device->SetBlendState(callerBlend);
    device->SetDepthState(callerDepth);
    device->SetStencilState(callerStencil, 7);
    device->SetRasterState(callerRaster);
    const auto expectCallerState = [&]
    {
        EXPECT_EQ(device->CurrentBlendState(), callerBlend);
        EXPECT_EQ(device->CurrentDepthState(), callerDepth);
        EXPECT_EQ(device->CurrentStencilState(), callerStencil);
        EXPECT_EQ(device->CurrentRasterState(), callerRaster);
        EXPECT_EQ(device->StencilReference(), 7);
        EXPECT_EQ(device->CurrentProgram(1), vertex);
        EXPECT_EQ(device->CurrentProgram(2), fragment);
        EXPECT_EQ(device->CurrentParameters(1), &parameters);
    };

    device->ClearTarget(kClearColor, green, 0.5f, 9);
    expectCallerState();
    device->ClearTarget(kClearDepth | kClearStencil, nullptr, 0.5f, 9);
    expectCallerState();
    const auto passes = Finish(recording);

    ASSERT_EQ(passes.size(), 1u) << "the clears inside the pass do not restart it";
    const mtl::RenderPassDescriptor& pass = passes[0].pass;
    EXPECT_EQ(pass.colorAttachments[0].loadAction, mtl::LoadAction::kClear);
    EXPECT_EQ(pass.colorAttachments[0].clearColor.red, 1.0);
    EXPECT_EQ(pass.depthAttachment.loadAction, mtl::LoadAction::kClear);
    EXPECT_EQ(pass.depthAttachment.clearDepth, 1.0);
    EXPECT_EQ(pass.stencilAttachment.clearStencil, 3u);

    ASSERT_EQ(passes[0].draws.size(), 2u);
    const mtl::DrawCommand& colorOnly = passes[0].draws[0];
    EXPECT_FALSE(colorOnly.pipeline->Descriptor().colorAttachments[0].blendingEnabled);
    EXPECT_FALSE(colorOnly.depthStencil->Descriptor().depthWriteEnabled);
    EXPECT_FALSE(colorOnly.depthStencil->Descriptor().hasFrontFaceStencil);
    const mtl::DrawCommand& depthOnly = passes[0].draws[1];
    // Colour is masked through enabled blending.
    EXPECT_TRUE(depthOnly.pipeline->Descriptor().colorAttachments[0].blendingEnabled);
    EXPECT_EQ(depthOnly.pipeline->Descriptor().colorAttachments[0].writeMask, 0);
    EXPECT_TRUE(depthOnly.depthStencil->Descriptor().depthWriteEnabled);
    EXPECT_EQ(depthOnly.depthStencil->Descriptor().frontFaceStencil.depthStencilPassOperation,
              mtl::StencilOperation::kZero);

    // The quad writes its colour, the far plane (0, reversed) and stencil 0.
    EXPECT_TRUE(AllPixelsAre(Pixels(color), {0, 255, 0, 255}));
    for (float value : Samples<float>(*AsMetalSurface(depth)->texture))
        ASSERT_EQ(value, 0.0f);
    for (uint8_t value : Samples<uint8_t>(*AsMetalSurface(depth)->stencilTexture))
        ASSERT_EQ(value, 0);
    device->DestroyGpuProgram(vertex);
    device->DestroyGpuProgram(fragment);
}

TEST_F(MetalRenderPassTest, ViewportsOnTheBackBufferAreFlippedAndOthersAreNot)
{
    RenderSurfaceBase* color = MakeColor(50, 100);
    device->SetBackBufferSurfaces(color, MakeDepth(50, 100));
    const RectInt rect{0, 10, 50, 20};

    device->SetRenderTargets(Targets(device->GetBackBufferColorSurface(), device->GetBackBufferDepthSurface()));
    device->SetViewport(rect);
    const RectInt viewport = device->GetViewport();
    EXPECT_EQ(std::vector<int>({viewport.x, viewport.y, viewport.width, viewport.height}),
              std::vector<int>({0, 10, 50, 20}));
    EXPECT_EQ(std::vector<int>(device->PixelViewport(), device->PixelViewport() + 4),
              std::vector<int>({0, 70, 50, 20}));
    device->SetScissorRect(rect);
    EXPECT_EQ(device->PixelScissor()[1], 70);

    device->SetRenderTargets(Targets(color));
    device->SetViewport(rect);
    EXPECT_EQ(device->PixelViewport()[1], 10);
}

TEST_F(MetalRenderPassTest, TheScissorIsEnabledFromARectangleUntilItIsDisabledOrTheTargetChanges)
{
    RenderSurfaceBase* color = MakeColor(16, 16);
    device->SetRenderTargets(Targets(color));
    EXPECT_FALSE(device->IsScissorEnabled());
    device->SetScissorRect({2, 2, 4, 4});
    EXPECT_TRUE(device->IsScissorEnabled());
    device->DisableScissor();
    EXPECT_FALSE(device->IsScissorEnabled());
    // A new target is scissored to its whole area.
    device->SetScissorRect({2, 2, 4, 4});
    device->SetRenderTargets(Targets(MakeColor(8, 8)));
    EXPECT_FALSE(device->IsScissorEnabled());
}

TEST_F(MetalRenderPassTest, ReadBackOfACornerReadsTheBottomRowsAndIsClippedToTheSurface)
{
    RenderSurfaceBase* color = MakeColor(16, 100);
    // Texture row r (top-down) carries r in its red channel.
    std::vector<uint8_t> rows(16 * 100 * 4);
    for (size_t i = 0; i < rows.size(); i += 4)
        rows[i] = uint8_t(i / (16 * 4)), rows[i + 3] = 255;
    ASSERT_TRUE(AsMetalSurface(color)->texture->ReplaceRegion({0, 0, 16, 100}, 0, rows.data(), 16 * 4));
    device->SetBackBufferSurfaces(color, MakeDepth(16, 100));

    std::vector<uint8_t> corner(10 * 10 * 4);
    ASSERT_TRUE(device->ReadbackPixels(0, 0, 10, 10, corner.data()));
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(corner[size_t(row) * 10 * 4], 99 - row) << "read-back row " << row;

    // Half outside on two sides: only the inside is written, where it lands in the request.
    std::vector<uint8_t> clipped(8 * 8 * 4, 0xEE);
    ASSERT_TRUE(device->ReadbackPixels(-4, 96, 8, 8, clipped.data()));
    for (int row = 0; row < 8; ++row)
    {
        for (int column = 0; column < 8; ++column)
        {
            const uint8_t red = clipped[(size_t(row) * 8 + column) * 4];
            if (row < 4 && column >= 4)
                EXPECT_EQ(red, 3 - row) << row << "," << column;
            else
                EXPECT_EQ(red, 0xEE) << row << "," << column;
        }
    }
    EXPECT_FALSE(device->ReadbackPixels(16, 0, 4, 4, clipped.data()));
    EXPECT_FALSE(device->ReadbackPixels(0, 0, 0, 4, clipped.data()));
}

TEST_F(MetalRenderPassTest, AGrabCopiesTheRegionInsideTheSourceOnly)
{
    RenderSurfaceBase* source = MakeColor(8, 8);
    RenderSurfaceBase* destination = MakeColor(4, 4);
    device->SetRenderTargets(Targets(source, nullptr, kLoadActionClear));
    const float red[4] = {1, 0, 0, 1};
    device->ClearTarget(kClearColor, red, 1.0f, 0);
    EXPECT_FALSE(device->GrabIntoRenderTexture(destination, nullptr, 8, 8, 4, 4)) << "nothing of it is inside";
    device->BeginPassIfNeeded();
    // 4 × 4 from (6, 6) reaches past the top right corner: 2 × 2 are grabbed.
    ASSERT_TRUE(device->GrabIntoRenderTexture(destination, nullptr, 6, 6, 4, 4));
    device->CommitCommandBuffer(true);
    const std::vector<uint8_t> pixels = Pixels(destination);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(pixels[(size_t(y) * 4 + x) * 4], x < 2 && y < 2 ? 255 : 0) << x << "," << y;
}

TEST_F(MetalRenderPassTest, AnImageReadBackIsConvertedAndClippedToTheSurfaceAndTheImage)
{
    RenderSurfaceBase* color = MakeColor(4, 4);
    device->SetRenderTargets(Targets(color, nullptr, kLoadActionClear));
    const float red[4] = {1, 0, 0, 1};
    device->ClearTarget(kClearColor, red, 1.0f, 0);
    std::vector<uint8_t> argb(3 * 3 * 4, 0xEE);
    ImageView image;
    image.Init(kTexFormatARGB32, 3, 3, 12, argb.data());
    // From (2, 2) only 2 × 2 are on the surface; written at (1, 1) of the image they fill its corner.
    ASSERT_TRUE(device->ReadbackImage(image, 2, 2, 4, 4, 1, 1));
    for (int y = 0; y < 3; ++y)
    {
        for (int x = 0; x < 3; ++x)
        {
            const uint8_t* pixel = &argb[(size_t(y) * 3 + x) * 4];
            const bool inside = x >= 1 && y >= 1;
            EXPECT_EQ(std::vector<uint8_t>(pixel, pixel + 4),
                      inside ? std::vector<uint8_t>({255, 255, 0, 0}) : std::vector<uint8_t>(4, 0xEE))
                << x << "," << y;
        }
    }
    EXPECT_FALSE(device->ReadbackImage(image, 4, 0, 2, 2, 0, 0));
}

TEST_F(MetalRenderPassTest, AttachmentsRenderIntoTheLastLevelOrTheResolveTextureAsTheSurfaceSays)
{
    RenderSurfaceBase* mipped = device->CreateRenderColorSurface(0, 8, 8, 1, 1, kTexDim2D, 7, kSurfaceFlagMipmaps);
    surfaces.push_back(mipped);
    RenderTargetSetup setup = Targets(mipped);
    setup.mipLevel = 10;
    auto recording = Recording();
    device->SetRenderTargets(setup);
    device->BeginPassIfNeeded();
    RenderSurfaceBase* multisampled = MakeColor(4, 4, 7, 4);
    device->SetRenderTargets(Targets(multisampled));
    device->BeginPassIfNeeded();
    // Leaving a multisampled target clears its flag; set again, the next pass renders into the resolve texture.
    device->SetRenderSurfaceFlags(multisampled, kMetalSurfaceRenderIntoResolve, 0);
    device->SetRenderTargets(Targets(mipped));
    EXPECT_EQ(AsMetalSurface(multisampled)->metalFlags, 0u);
    device->SetRenderSurfaceFlags(multisampled, kMetalSurfaceRenderIntoResolve, 0);
    device->SetRenderTargets(Targets(multisampled));
    device->BeginPassIfNeeded();
    const auto passes = Finish(recording);
    ASSERT_EQ(passes.size(), 3u);
    EXPECT_EQ(passes[0].pass.colorAttachments[0].level, 3u);
    const mtl::ColorAttachment& resolving = passes[1].pass.colorAttachments[0];
    EXPECT_EQ(resolving.texture->SampleCount(), 4u);
    EXPECT_EQ(resolving.resolveTexture, AsMetalSurface(multisampled)->resolveTexture);
    EXPECT_EQ(resolving.storeAction, mtl::StoreAction::kStoreAndMultisampleResolve);
    const mtl::ColorAttachment& intoResolve = passes[2].pass.colorAttachments[0];
    EXPECT_EQ(intoResolve.texture, AsMetalSurface(multisampled)->resolveTexture);
    EXPECT_EQ(intoResolve.resolveTexture, nullptr);
}

TEST_F(MetalRenderPassTest, TheBindingSelectsTheCubeFaceArraySliceOrVolumePlaneThatIsRendered)
{
    RenderSurfaceBase* cube = device->CreateRenderColorSurface(0, 4, 4, 1, 1, kTexDimCube, 7, 0);
    RenderSurfaceBase* array = device->CreateRenderColorSurface(0, 4, 4, 1, 3, kTexDim2DArray, 7, 0);
    RenderSurfaceBase* volume = device->CreateRenderColorSurface(0, 4, 4, 1, 4, kTexDim3D, 7, 0);
    surfaces.insert(surfaces.end(), {cube, array, volume});
    const struct
    {
        const char* what;
        RenderSurfaceBase* surface;
        int cubeFace;
        int depthSlice;
        uint32_t image;
    } cases[] = {
        {"face 7 is face 5", cube, 7, 0, 5}, {"face -1 is face 0", cube, -1, 0, 0}, {"face 2", cube, 2, 0, 2},
        {"array slice 1", array, -1, 1, 1},  {"volume plane 3", volume, -1, 3, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const mtl::Texture& texture = *AsMetalSurface(c.surface)->texture;
        RenderTargetSetup setup = Targets(c.surface);
        setup.cubeFace = c.cubeFace;
        setup.depthSlice = c.depthSlice;
        device->SetRenderTargets(setup);
        const float color[4] = {float(c.image + 1) / 255.0f, 0, 0, 1};
        device->ClearTarget(kClearColor, color, 1.0f, 0);
        device->CommitCommandBuffer(true);
        for (uint32_t image = 0; image < texture.ImageCount(0); ++image)
            EXPECT_EQ(texture.ImageData(0, image)[0], image == c.image ? c.image + 1 : 0) << image;
        std::memset(const_cast<mtl::Texture&>(texture).ImageData(0, c.image), 0, 4 * 4 * 4);
    }
}
