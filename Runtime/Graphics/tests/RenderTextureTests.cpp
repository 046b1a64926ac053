#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/RenderSurfaceMap.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/tests/RenderTargetRecordingDevice.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
using RenderTextureTest = RenderTargetDeviceTest;

std::vector<int32_t> Rect(const RectInt& rect)
{
    return {rect.x, rect.y, rect.width, rect.height};
}

int32_t Name(const char* text)
{
    FastPropertyName name;
    name.AssignFromName(text);
    return name.index;
}

TEST_F(RenderTextureTest, AntiAliasingOtherThanOneTwoFourOrEightIsRefusedAndKept)
{
    RenderTexture& texture = Make<RenderTexture>();
    texture.SetAntiAliasing(4);
    for (int samples : {3, 16, 0, -2})
    {
        SCOPED_TRACE(samples);
        LogCapture log;
        texture.SetAntiAliasing(samples);
        EXPECT_EQ(log.Count("Invalid antiAliasing value (must be 1, 2, 4 or 8)"), 1);
        EXPECT_EQ(texture.m_AntiAliasing, 4);
    }
}

TEST_F(RenderTextureTest, InvalidCodesAreRefusedWithTheirMessageAndTheOldValueKept)
{
    RenderTexture& texture = Make<RenderTexture>();
    struct Case
    {
        void (*set)(RenderTexture&);
        const char* message;
    };
    const Case cases[] = {
        {[](RenderTexture& t) { t.SetColorFormat(23); }, "Invalid RenderTextureFormat!"},
        {[](RenderTexture& t) { t.SetColorFormat(-1); }, "Invalid RenderTextureFormat!"},
        {[](RenderTexture& t) { t.SetDepthFormat(3); }, "Invalid DepthBufferFormat!"},
        {[](RenderTexture& t) { t.SetDimension(7); },
         "Setting unsupported RenderTexture dimension 7 (only 2D, Cube, 3D, 2DArray, CubeArray are supported)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        LogCapture log;
        c.set(texture);
        EXPECT_EQ(log.Count(c.message), 1);
        EXPECT_EQ(texture.m_ColorFormat, 0);
        EXPECT_EQ(texture.m_DepthFormat, 2);
        EXPECT_EQ(texture.GetTextureDimension(), kTexDim2D);
    }
    // Without player settings the project is not linear: sRGB is not stored.
    texture.SetSRGB(true);
    EXPECT_FALSE(texture.m_SRGB);
}

// Loaded descriptions are untrusted: codes outside the tables would index past them at creation.
TEST_F(RenderTextureTest, ALoadedDescriptionIsBroughtIntoRangeAfterLoading)
{
    RenderTexture& texture = Make<RenderTexture>();
    texture.m_Width = -5;
    texture.m_Height = 0;
    texture.m_AntiAliasing = 16;
    texture.m_ColorFormat = 99;
    texture.m_DepthFormat = -3;
    texture.AwakeAfterLoad(kDidLoadFromCode);
    EXPECT_EQ(texture.m_Width, 1);
    EXPECT_EQ(texture.m_Height, 1);
    EXPECT_EQ(texture.m_AntiAliasing, 8);
    EXPECT_EQ(texture.m_ColorFormat, 0);
    EXPECT_EQ(texture.m_DepthFormat, 0);

    RenderTexture& cube = Make<RenderTexture>();
    cube.SetDimension(kTexDimCube);
    cube.m_Width = 64;
    cube.m_Height = 32;
    cube.m_ColorFormat = 3;
    cube.m_MipMap = true;
    cube.GetSettings().m_WrapMode = 0;
    cube.AwakeAfterLoad(kDidLoadFromCode);
    EXPECT_EQ(cube.m_Height, 64);
    EXPECT_FALSE(cube.m_MipMap) << "depth formats have no mips";
    EXPECT_EQ(cube.GetSettings().m_WrapMode, 1);
}

TEST_F(RenderTextureTest, ACreatedTextureRefusesANewWidthUntilReleasedAndCountsItsMemoryMeanwhile)
{
    RenderTexture& texture = Make<RenderTexture>();
    ASSERT_TRUE(texture.CreateIfNeeded());
    ASSERT_TRUE(texture.IsCreated());
    const GfxDeviceStats& stats = device->GetFrameStats();
    // 256×256 of 4-byte colour and a 4-byte depth buffer.
    EXPECT_EQ(stats.renderTextureBytes, 256 * 256 * 8);
    {
        LogCapture log;
        texture.SetWidth(128);
        EXPECT_EQ(log.Count("Setting width of already created render texture is not supported!"), 1);
        EXPECT_EQ(texture.m_Width, 256);
    }
    texture.Release();
    EXPECT_FALSE(texture.IsCreated());
    EXPECT_EQ(stats.renderTextureBytes, 0);
    LogCapture log;
    texture.SetWidth(128);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(texture.m_Width, 128);
    float texelX = 0.0f;
    float texelY = 0.0f;
    texture.GetTexelSize(&texelX, &texelY);
    EXPECT_FLOAT_EQ(texelX, 1.0f / 128.0f);
}

TEST_F(RenderTextureTest, DescriptionsTheDeviceCannotMakeFailWithTheirMessageAndStayDescribed)
{
    struct Case
    {
        int width, height, dimension;
        const char* message;
    };
    const Case cases[] = {
        {128, 64, kTexDimCube,
         "RenderTexture.Create failed: cube maps must be power of two and width must match height"},
        {96, 96, kTexDimCube,
         "RenderTexture.Create failed: cube maps must be power of two and width must match height"},
        {3000, 3000, kTexDim2D, "RenderTexture.Create failed: requested size is too large."},
        {0, 16, kTexDim2D, "RenderTexture.Create failed: width & height must be larger than 0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        RenderTexture& texture = Make<RenderTexture>();
        texture.SetWidth(c.width);
        texture.SetHeight(c.height);
        texture.SetDimension(c.dimension);
        LogCapture log;
        EXPECT_FALSE(texture.CreateIfNeeded());
        EXPECT_EQ(log.Count(c.message), 1);
        EXPECT_FALSE(texture.IsCreated());
        EXPECT_EQ(texture.m_Width, c.width);
        EXPECT_EQ(device->GetFrameStats().renderTextureBytes, 0);
    }
}

TEST_F(RenderTextureTest, APowerOfTwoSizeAboveTheLimitIsHalvedUntilTheDeviceTakesIt)
{
    RenderTexture& texture = Make<RenderTexture>();
    texture.SetWidth(4096);
    texture.SetHeight(4096);
    ASSERT_TRUE(texture.CreateIfNeeded());
    EXPECT_EQ(texture.m_Width, 2048);
    EXPECT_EQ(texture.m_Height, 2048);
    EXPECT_EQ(texture.GetColorSurface()->width, 2048);
}

// Halving used to go on for ever once both sides reached 4 and the device still refused.
TEST_F(RenderTextureTest, HalvingStopsAtFourWhenTheDeviceRefusesEverySize)
{
    device->refusesEverySize = true;
    RenderTexture& texture = Make<RenderTexture>();
    texture.SetWidth(64);
    texture.SetHeight(16);
    LogCapture log;
    EXPECT_FALSE(texture.CreateIfNeeded());
    EXPECT_EQ(log.Count("RenderTexture.Create failed: requested size is too large."), 1);
    // 64×16, then 32×8, 16×4, 8×4, 4×4.
    EXPECT_EQ(device->sizeQueries, 5);
    EXPECT_FALSE(texture.IsCreated());
    EXPECT_EQ(texture.m_Width, 64);
    EXPECT_EQ(texture.m_Height, 16);
}

TEST_F(RenderTextureTest, ActivatingClampsTheMipLevelToTheTexturesMipsAndSizesTheViewportToIt)
{
    RenderTexture& mipmapped = Make<RenderTexture>();
    mipmapped.SetWidth(16);
    mipmapped.SetHeight(16);
    mipmapped.SetUseMipMap(true);
    RenderTexture::SetActiveTarget(&mipmapped, 5);
    ASSERT_TRUE(mipmapped.IsCreated()) << "activating creates it";
    EXPECT_EQ(device->bound.color[0], mipmapped.GetColorSurface());
    EXPECT_EQ(device->bound.depth, mipmapped.GetDepthSurface());
    EXPECT_EQ(device->bound.mipLevel, 4);
    EXPECT_EQ(device->viewport.width, 1);
    EXPECT_EQ(RenderTexture::GetActiveTarget(0), &mipmapped);

    RenderTexture& plain = Make<RenderTexture>();
    plain.SetWidth(16);
    plain.SetHeight(16);
    RenderTexture::SetActiveTarget(&plain, 5);
    EXPECT_EQ(device->bound.mipLevel, 0);
    EXPECT_EQ(device->viewport.width, 16);
    EXPECT_EQ(device->viewport.height, 16);
    EXPECT_EQ(RenderTexture::GetActiveTarget(0), &plain);
}

TEST_F(RenderTextureTest, ReleasingTheActiveTargetWarnsAndMakesTheBackBufferActive)
{
    camera.rect = {5, 6, 30, 20};
    camera.usesPixelRect = true;
    SetCurrentCameraService(&camera);
    RenderTexture& texture = Make<RenderTexture>();
    RenderTexture::SetActiveTarget(&texture);
    ASSERT_EQ(RenderTexture::GetActiveTarget(0), &texture);
    LogCapture log;
    texture.Release();
    EXPECT_EQ(log.Count("Releasing render texture that is set to be RenderTexture.active!"), 1);
    EXPECT_EQ(device->bound.color[0], device->GetBackBufferColorSurface());
    EXPECT_EQ(device->bound.depth, device->GetBackBufferDepthSurface());
    EXPECT_EQ(RenderTexture::GetActiveTarget(0), nullptr);
    // The back buffer takes the rendering camera's pixel rectangle.
    EXPECT_EQ(device->viewport.x, 5);
    EXPECT_EQ(device->viewport.width, 30);

    // Released while not active: no warning.
    RenderTexture& other = Make<RenderTexture>();
    ASSERT_TRUE(other.CreateIfNeeded());
    other.Release();
    EXPECT_EQ(log.Count("Releasing render texture"), 1);
}

// Samples halve until both the colour and the depth format take them; a device without in-place resolve
// gets a resolve surface, which leaving the target fills.
TEST_F(RenderTextureTest, MultisamplingFallsBackToSupportedCountsAndResolvesWhenLeft)
{
    GraphicsCaps& caps = *GraphicsCapsInstance();
    caps.hasMultisampling = true;
    caps.hasMultisampleAutoResolve = false;
    caps.sampleCountMaskLinear[0] = (1u << 2) | (1u << 4);
    caps.sampleCountMaskDepth[2] = (1u << 2);
    RenderTexture& texture = Make<RenderTexture>();
    texture.SetAntiAliasing(8);
    ASSERT_TRUE(texture.CreateIfNeeded());
    EXPECT_EQ(texture.GetColorSurface()->samples, 2);
    ASSERT_NE(texture.GetResolveSurface(), nullptr);
    EXPECT_EQ(texture.GetResolveSurface()->samples, 1);
    EXPECT_EQ(texture.GetResolveSurface()->textureId, texture.GetDeviceTextureId());
    EXPECT_EQ(texture.GetColorSurface()->textureId, 0u);

    RenderTexture::SetActiveTarget(&texture);
    EXPECT_TRUE(device->resolves.empty());
    RenderTexture::SetActiveTarget(nullptr);
    ASSERT_EQ(device->resolves.size(), 1u);
    EXPECT_EQ(device->resolves[0].source, texture.GetColorSurface());
    EXPECT_EQ(device->resolves[0].destination, texture.GetResolveSurface());

    // Grabs go where the texture is sampled from: the resolve surface here, the colour surface of a
    // device that resolves in place (which makes no resolve surface).
    texture.GrabInto(0, 0, 8, 8);
    caps.hasMultisampleAutoResolve = true;
    RenderTexture& resolvedInPlace = Make<RenderTexture>();
    resolvedInPlace.SetAntiAliasing(2);
    resolvedInPlace.GrabInto(0, 0, 8, 8);
    ASSERT_EQ(resolvedInPlace.GetResolveSurface(), nullptr);
    ASSERT_EQ(device->grabs.size(), 2u);
    EXPECT_EQ(device->grabs[0].destination, texture.GetResolveSurface());
    EXPECT_EQ(device->grabs[1].destination, resolvedInPlace.GetColorSurface());
}

TEST_F(RenderTextureTest, DiscardingTakesTheChosenSurfacesOfATextureOrOfTheBackBuffer)
{
    RenderTexture::DiscardContents(nullptr, true, false);
    RenderTexture::DiscardContents(nullptr, false, true);
    RenderTexture& texture = Make<RenderTexture>();
    texture.DiscardContentsIfCreated(true, true);
    EXPECT_EQ(device->discards, (std::vector<RenderSurfaceBase*>{device->GetBackBufferColorSurface(),
                                                                 device->GetBackBufferDepthSurface()}));

    ASSERT_TRUE(texture.CreateIfNeeded());
    device->discards.clear();
    RenderTexture::DiscardContents(&texture, false, true);
    texture.DiscardContentsIfCreated(true, false);
    EXPECT_EQ(device->discards,
              (std::vector<RenderSurfaceBase*>{texture.GetDepthSurface(), texture.GetColorSurface()}));
}

// The rectangle of the current target lands at the texture's origin.
TEST_F(RenderTextureTest, GrabbingCreatesTheTextureClipsTheRectangleAndCountsEachGrab)
{
    RenderTexture& texture = Make<RenderTexture>();
    texture.SetWidth(32);
    texture.SetHeight(16);
    texture.GrabRect(0, 0, 8, 8);
    EXPECT_FALSE(texture.IsCreated()) << "the plain grab creates nothing";
    EXPECT_TRUE(device->grabs.empty());
    EXPECT_EQ(device->GetGrabCount(), 0);

    texture.GrabInto(-4, -2, 40, 40);
    ASSERT_TRUE(texture.IsCreated());
    texture.GrabRect(-4, -2, 40, 40);
    ASSERT_EQ(device->grabs.size(), 2u);
    EXPECT_EQ(device->grabs[0].destination, texture.GetColorSurface());
    EXPECT_EQ(Rect(device->grabs[0].rect), (std::vector<int32_t>{0, 0, 32, 16}));
    EXPECT_EQ(Rect(device->grabs[1].rect), (std::vector<int32_t>{-4, -2, 40, 40})) << "the plain grab clips nothing";
    EXPECT_EQ(device->GetGrabCount(), 2);

    // A texture the device cannot make takes no grab.
    RenderTexture& refused = Make<RenderTexture>();
    refused.SetWidth(0);
    LogCapture log;
    refused.GrabInto(0, 0, 8, 8);
    EXPECT_EQ(device->grabs.size(), 2u);
    EXPECT_EQ(device->GetGrabCount(), 2);
}

TEST_F(RenderTextureTest, ClippingMovesTheRectangleOntoTheTargetAndCutsItToTheTexture)
{
    RenderTexture& texture = Make<RenderTexture>();
    texture.SetWidth(32);
    texture.SetHeight(16);
    const struct
    {
        std::vector<int32_t> given, clipped;
    } cases[] = {
        {{5, 3, 10, 10}, {5, 3, 10, 10}},
        {{-3, 0, 10, 20}, {0, 0, 7, 16}},
        {{2, -5, 100, 8}, {2, 0, 32, 3}},
    };
    for (const auto& c : cases)
    {
        std::vector<int32_t> rect = c.given;
        texture.ClipRect(rect[0], rect[1], rect[2], rect[3]);
        EXPECT_EQ(rect, c.clipped) << c.given[0] << " " << c.given[1];
    }
}

TEST_F(RenderTextureTest, TheBaseAnswersTheSlicesAndTheVRUsageOfTheDescription)
{
    const struct
    {
        int32_t dimension;
        int32_t slices;
    } cases[] = {{kTexDim2D, 1}, {kTexDim3D, 5}, {kTexDimCube, 6}, {kTexDim2DArray, 5}, {kTexDimCubeArray, 5}};
    for (const auto& c : cases)
    {
        RenderTexture& texture = Make<RenderTexture>();
        texture.SetVolumeDepth(5);
        texture.SetDimension(c.dimension);
        texture.SetVRUsage(3);
        const Texture& base = texture;
        EXPECT_EQ(base.GetImageCount(), c.slices) << c.dimension;
        EXPECT_EQ(base.GetVRUsage(), 3);
    }
}

// A sheet that tiled the name differently before is reset to the whole texture.
TEST_F(RenderTextureTest, SetGlobalTextureBindsTheTextureUntiledWithItsVRUsage)
{
    RenderTexture& texture = Make<RenderTexture>();
    texture.SetWidth(64);
    texture.SetHeight(32);
    texture.SetVRUsage(2);
    ShaderPropertySheet sheet;
    const int32_t name = Name("_CameraColor");
    const float scale[2] = {2.0f, 2.0f};
    const float offset[2] = {0.5f, 0.25f};
    sheet.SetTextureValueScaleOffset(name, &texture, scale, offset);

    texture.SetGlobalTexture(sheet, name);
    const int32_t position = sheet.Find(kShaderPropTexture, name);
    ASSERT_GE(position, 0);
    const ShaderPropertySheet::TexturePropertyEntry& entry = sheet.TexturePropertyAt(position);
    EXPECT_EQ(TextureID(entry.binding.words[0]), texture.GetOwnTextureId());
    EXPECT_EQ(entry.binding.words[1], kTexDim2D);
    EXPECT_EQ(entry.binding.words[3], 2);
    const Vector4f tiling = sheet.GetVector(sheet.FindPropertyIndex(Name("_CameraColor_ST"), kShaderPropVector));
    EXPECT_EQ((std::vector<float>{tiling.x, tiling.y, tiling.z, tiling.w}), (std::vector<float>{1, 1, 0, 0}));
    const Vector4f texel = sheet.GetVector(sheet.FindPropertyIndex(Name("_CameraColor_TexelSize"), kShaderPropVector));
    EXPECT_EQ((std::vector<float>{texel.x, texel.y, texel.z, texel.w}),
              (std::vector<float>{1.0f / 64, 1.0f / 32, 64, 32}));
}

// An object that never reached the registry is freed without clean-up; its surfaces must not stay bound
// or listed under a freed owner, and its depth id goes back to the device.
TEST_F(RenderTextureTest, DestroyedWithoutCleanUpTheActiveTextureFreesItsSurfacesAndUnbinds)
{
    auto* texture = static_cast<RenderTexture*>(
        Object::Produce(RenderTexture::GetStaticTypeRecord(), 900001, kMemBaseObject, kCreateObjectFromNonMainThread));
    ASSERT_NE(texture, nullptr);
    RenderTexture::SetActiveTarget(texture);
    RenderSurfaceBase* color = texture->GetColorSurface();
    const TextureID depthId = texture->GetDepthTextureId();
    ASSERT_NE(depthId, TextureID(0));
    ASSERT_EQ(RenderTexture::GetActiveTarget(0), texture);
    LogCapture log;
    Object::DeleteUnregistered(texture);
    EXPECT_EQ(std::count(device->freedTextureIds.begin(), device->freedTextureIds.end(), depthId), 1);
    EXPECT_EQ(log.Count("Releasing render texture that is set to be RenderTexture.active!"), 1);
    EXPECT_EQ(device->bound.color[0], device->GetBackBufferColorSurface());
    EXPECT_EQ(RenderSurfaceMap::Instance()->count(color), 0u);
    EXPECT_EQ(RenderTexture::GetActiveTarget(0), nullptr);
    EXPECT_EQ(device->GetFrameStats().renderTextureBytes, 0);
}

TEST_F(RenderTextureTest, ADepthTextureWithoutADepthBufferGetsSixteenBitsAfterAWarning)
{
    GraphicsCaps& caps = *GraphicsCapsInstance();
    caps.hasDepthRenderTexture = true;
    caps.supportsRenderTextureFormat[1] = true;
    RenderTexture& texture = Make<RenderTexture>();
    texture.SetColorFormat(1);
    texture.SetDepthFormat(0);
    LogCapture log;
    ASSERT_TRUE(texture.CreateIfNeeded());
    EXPECT_EQ(log.Count("RenderTexture.Create: Depth|ShadowMap RenderTexture requested without a depth buffer. "
                        "Changing to a 16 bit depth buffer."),
              1);
    EXPECT_EQ(texture.m_DepthFormat, 1);
    // The texture is sampled from its depth surface; the colour surface has no storage.
    EXPECT_EQ(texture.GetDepthSurface()->textureId, texture.GetDeviceTextureId());
    EXPECT_EQ(texture.GetColorSurface()->textureId, 0u);
}
} // namespace
