#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsDetectionGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"

namespace
{
void PrintCaps(const GraphicsCaps& caps)
{
    std::printf("renderer %s | vendor %s | version %s | device version %s | driver %s\n", caps.rendererName.c_str(),
                caps.vendorName.c_str(), caps.apiVersionString.c_str(), caps.deviceVersionString.c_str(),
                caps.driverVersionString.c_str());
    std::printf("level %d (GL %d.%d, version string major %d) | shader level %d | max texture %d, cubemap %d, "
                "render texture %d, units %d, array slices %d, colour attachments %d, samples %d, anisotropy %d\n",
                GetGraphicsCapsGLES().level, GetGraphicsCapsGLES().majorVersion, GetGraphicsCapsGLES().minorVersion,
                GetGraphicsCapsGLES().versionStringMajor, caps.shaderLevel, caps.maxTextureSize, caps.maxCubemapSize,
                caps.maxRenderTextureSize, caps.maxTextureUnits, caps.maxTextureArraySlices, caps.maxColorAttachments,
                GetGraphicsCapsGLES().maxSamples, caps.maxAnisotropy);
    std::printf("minus-one-to-one depth %d | sRGB %d | npot %d/%d | 3D %d | 2D arrays %d | multisampling %d | "
                "camera depth texture %d\n",
                caps.usesMinusOneToOneDepth, caps.hasSRGBReadWrite, caps.npotTextureLevel, caps.npotRenderTextureLevel,
                caps.has3DTextures, caps.has2DArrayTextures, caps.hasMultisampling, caps.hasCameraDepthTexture);
}
} // namespace

// The device on Mesa's OpenGL ES 3 context (llvmpipe behind an EGL pbuffer) fills the record from
// what the context reports, at the ES 3.0 level the renderer asks for.
TEST(GraphicsCapsGLES, TheDeviceFillsTheRecordFromItsContext)
{
    glestest::EnsureGLESDevice();
    ASSERT_NE(GetGLESDevice(), nullptr);
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    PrintCaps(caps);

    EXPECT_FALSE(caps.rendererName.empty());
    EXPECT_FALSE(caps.vendorName.empty());
    const std::string version = caps.apiVersionString.c_str();
    ASSERT_EQ(version.rfind("OpenGL ES 3.", 0), 0u) << version;
    EXPECT_STREQ(caps.deviceVersionString.c_str(), version.c_str());
    EXPECT_EQ(GetGraphicsCapsGLES().versionStringMajor, 3);
    EXPECT_EQ(std::string(caps.driverVersionString.c_str()), version.substr(version.find(' ', 10) + 1));
    EXPECT_GE(GetGraphicsCapsGLES().majorVersion, 3);

    EXPECT_EQ(GetGraphicsCapsGLES().level, kGLESLevelES30);
    EXPECT_EQ(GetGLESDevice()->GetDeviceLevel(), kGLESLevelES30);
    EXPECT_TRUE(GetGLESDevice()->IsThreadable());
    EXPECT_EQ(caps.shaderLevel, 40);
    EXPECT_EQ(caps.defaultedVertexChannels, 0x86u);
    EXPECT_EQ(caps.graphicsTier, DeviceGeneration() > 17 ? 1 : 0);
    EXPECT_TRUE(caps.usesMinusOneToOneDepth);
    EXPECT_FALSE(caps.usesReversedDepth);
    EXPECT_FALSE(caps.clearHonoursViewport);
    EXPECT_TRUE(caps.prefersClearOrDiscardOnLoad);
    EXPECT_TRUE(GetGraphicsCapsGLES().isPowerVR);
    EXPECT_TRUE(caps.isOpenGLES);
    EXPECT_FALSE(caps.isGLES2);
    EXPECT_FALSE(caps.isDesktopGpu);
    EXPECT_TRUE(GetGraphicsCapsGLES().isAboveES2);
    EXPECT_TRUE(caps.hdrWithDepthNormals);
    EXPECT_TRUE(caps.hasSRGBReadWrite);
    EXPECT_EQ(caps.npotTextureLevel, 2);
    EXPECT_EQ(caps.npotRenderTextureLevel, caps.npotTextureLevel);
    EXPECT_EQ(caps.hasAnisotropicFiltering, caps.maxAnisotropy > 1);
    EXPECT_TRUE(caps.has3DTextures && caps.has2DArrayTextures && caps.hasRenderTo3DTexture);
    EXPECT_GE(caps.maxTextureSize, 2048);
    EXPECT_LE(caps.maxTextureUnits, 32);
    EXPECT_LE(GetGraphicsCapsGLES().maxVertexAttributes, 15);
    EXPECT_GE(caps.maxColorAttachments, 1);
    EXPECT_LE(caps.maxColorAttachments, 8);
    // Mesa's four colour targets, 10-bit and half-float colour buffers carry deferred shading.
    EXPECT_GE(caps.maxColorAttachments, 4);
    EXPECT_TRUE(caps.supportsRenderTextureFormat[8] && caps.supportsRenderTextureFormat[2]);
    EXPECT_TRUE(caps.hasDeferredShading);
    EXPECT_GE(GetGraphicsCapsGLES().maxSamples, 1);
    EXPECT_TRUE(GetGraphicsCapsGLES().hasPackedDepthStencil);
    // The default colour codes stay supported whatever the device says.
    EXPECT_TRUE(caps.supportsRenderTextureFormat[7] && caps.supportsRenderTextureFormat[9]);
    EXPECT_TRUE(caps.supportsTextureFormat[4]);
    EXPECT_TRUE(caps.supportsTextureFormat[45]);
    EXPECT_FALSE(caps.supportsTextureFormat[8]);
    EXPECT_TRUE(CheckGraphicsRequirements(GetGLESDevice()->GetRenderer(), true).empty());
}

TEST(GraphicsCapsGLES, VersionStringsSplitIntoDeviceAndDriverVersions)
{
    struct Case
    {
        const char* version;
        const char* deviceVersion;
        const char* driverVersion;
        int major;
    };
    const Case cases[] = {
        {"OpenGL ES 3.0 Driver  build 7", "OpenGL ES 3.0 Driver  build 7", "Driver  build 7", 3},
        {"OpenGL ES 2.0", "OpenGL ES 2.0", "n/a", 2},
        {"3.2.0 Vendor 4", "OpenGL 3.2.0 Vendor 4", "n/a", 0},
        {"OpenGL 4.1 Core", "OpenGL 4.1 Core", "n/a", 0},
        {"  OpenGL   ES 3.1 x", "  OpenGL   ES 3.1 x", "x", 3},
        {"", "OpenGL ", "n/a", 0},
    };
    for (const Case& c : cases)
    {
        const GLVersionStringParts parts = ParseGLVersionString(c.version);
        EXPECT_STREQ(parts.deviceVersion.c_str(), c.deviceVersion) << c.version;
        EXPECT_STREQ(parts.driverVersion.c_str(), c.driverVersion) << c.version;
        EXPECT_EQ(parts.versionStringMajor, c.major) << c.version;
    }
}

TEST(GraphicsCapsGLES, RequirementMessagesNameTheRendererAndTheDriversVersion)
{
    struct Case
    {
        GfxDeviceRenderer renderer;
        GfxDeviceLevelGL level;
        int32_t major, minor;
        std::string expected;
    };
    const Case cases[] = {
        {kGfxRendererOpenGLES3x, kGLESLevelES31, 3, 0,
         "OpenGL ES 3.1 is required. Your GPU (GPU X) or OpenGL ES drivers only supports OpenGL 3.0"},
        {kGfxRendererOpenGLES3x, kGLESLevelES31AEP, 3, 1, ""},
        {kGfxRendererOpenGLES20, kGLESLevelES20, 1, 9,
         "OpenGL ES 2.0 is required. Your GPU (GPU X) or OpenGL ES drivers only supports OpenGL 1.9"},
        {kGfxRendererOpenGLES20, kGLESLevelES20, 2, 0, ""},
        {kGfxRendererOpenGLES3x, kGLESLevelES30, 0, 0, "Your GPU (GPU X) or driver doesn't support OpenGL ES 3"},
        {kGfxRendererOpenGLES3x, kGLESLevelES30, 2, 9,
         "OpenGL ES 3.0 is required. Your GPU (GPU X) or OpenGL ES drivers only supports OpenGL 2.9"},
        {kGfxRendererOpenGLES3x, kGLESLevelES30, 3, 0, ""},
        {kGfxRendererOpenGLES3x, kGLESLevelES30, 2, 0,
         "OpenGL ES 3.0 is required. Your GPU (GPU X) or OpenGL ES drivers only supports OpenGL 2.0"},
        {kGfxRendererOpenGLCore, kGLESLevelDesktopFirst, 3, 0,
         "OpenGL 3.2 is required. Your GPU (GPU X) or OpenGL drivers only supports OpenGL 3.0"},
        {kGfxRendererOpenGLCore, kGLESLevelDesktopFirst, 3, 1,
         "OpenGL 3.2 is required. Your GPU (GPU X) or OpenGL drivers only supports OpenGL 3.1"},
        {kGfxRendererOpenGLCore, kGLESLevelDesktopFirst, 3, 2, ""},
        {kGfxRendererMetal, kGLESLevelES30, 0, 0, ""},
    };
    GraphicsCaps caps;
    caps.rendererName = "GPU X";
    for (const Case& c : cases)
    {
        GraphicsCapsGLES gles;
        gles.level = c.level;
        gles.majorVersion = c.major;
        gles.minorVersion = c.minor;
        EXPECT_EQ(std::string(CheckGLESRequirements(c.renderer, caps, gles).c_str()), c.expected)
            << c.renderer << " level " << c.level << " " << c.major << "." << c.minor;
    }
}

// Through the start-up's check: the module registers the rules for every renderer it serves.
TEST(GraphicsCapsGLES, TheStartUpCheckAppliesTheOpenGLESRules)
{
    glestest::EnsureGLESDevice();
    GraphicsCaps& caps = *GraphicsCapsInstance();
    GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    const GraphicsCapsGLES saved = gles;
    gles.minorVersion = 0;
    gles.majorVersion = 2;
    for (GfxDeviceRenderer renderer : {kGfxRendererOpenGLES3x, kGfxRendererOpenGLCore})
        EXPECT_NE(std::string(CheckGraphicsRequirements(renderer, false).c_str()).find(caps.rendererName.c_str()),
                  std::string::npos)
            << renderer;
    EXPECT_TRUE(CheckGraphicsRequirements(kGfxRendererMetal, false).empty());
    gles = saved;
}

TEST(GraphicsCapsGLES, TheSupportedLevelFollowsTheContextsVersion)
{
    EXPECT_EQ(SupportedGLLevel(kGLESLevelES31, 2, 0), kGLESLevelES20);
    EXPECT_EQ(SupportedGLLevel(kGLESLevelES31, 3, 0), kGLESLevelES30);
    EXPECT_EQ(SupportedGLLevel(kGLESLevelES31, 3, 2), kGLESLevelMax);
    EXPECT_EQ(SupportedGLLevel(kGLESLevelMax, 4, 1), 8);
    EXPECT_EQ(SupportedGLLevel(kGLESLevelMax, 3, 3), 6);
    EXPECT_EQ(SupportedGLLevel(kGLESLevelMax, 3, 2), 5);
}

TEST(GraphicsCapsGLES, ChangedRenderTargetsCountAsStateChanges)
{
    glestest::EnsureGLESDevice();
    GfxDeviceGLES* device = GetGLESDevice();
    const glestest::Target& target = glestest::MainTarget();
    RenderTargetSetup setup = SingleTargetSetup(target.color, target.depth, kLoadActionLoad);
    RenderTargetSetup other = SingleTargetSetup(target.color, target.depth, kLoadActionDontCare);
    device->SetRenderTargetsWithSelectors(other);
    const int before = device->GetFrameStats().renderTargetChanges;
    device->SetRenderTargetsWithSelectors(setup);
    device->SetRenderTargetsWithSelectors(setup);
    device->SetRenderTargetsWithSelectors(other);
    EXPECT_EQ(device->GetFrameStats().renderTargetChanges, before + 2);
}
