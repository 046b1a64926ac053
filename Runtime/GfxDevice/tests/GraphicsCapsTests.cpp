#include <gtest/gtest.h>

#include <string>

#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace
{
class GraphicsCapsTest : public testing::Test
{
protected:
    void TearDown() override
    {
        *GraphicsCapsInstance() = GraphicsCaps();
        SetPhysicalMemoryMBProvider(nullptr);
    }
    GraphicsCaps& caps = *GraphicsCapsInstance();
};
} // namespace

TEST_F(GraphicsCapsTest, BeforeAnyDeviceTheRecordHoldsItsInitialValues)
{
    ASSERT_NE(GraphicsCapsInstance(), nullptr);
    EXPECT_EQ(caps.shaderLevel, 20);
    EXPECT_EQ(caps.graphicsTier, 2);
    EXPECT_EQ(caps.defaultedVertexChannels, 0x04u);
    EXPECT_FLOAT_EQ(caps.videoMemoryMB, 16.0f);
    EXPECT_EQ(caps.maxTextureSize, 256);
    EXPECT_EQ(caps.maxCubemapSize, 64);
    EXPECT_EQ(caps.maxRenderTextureSize, 128);
    EXPECT_EQ(caps.maxTextureUnits, 8);
    EXPECT_TRUE(caps.deviceReportFlag);
    EXPECT_TRUE(caps.clearHonoursViewport);
    EXPECT_TRUE(caps.isDesktopGpu);
    EXPECT_TRUE(caps.hasHalfFloatFiltering);
    EXPECT_TRUE(caps.rendererName.empty());
    for (int format = 0; format < kRenderTextureFormatCount; ++format)
    {
        EXPECT_EQ(caps.supportsRenderTextureFormat[format], format == 7 || format == 9) << format;
        EXPECT_TRUE(caps.supportsRandomWriteFormat[format]) << format;
        EXPECT_EQ(caps.sampleCountMaskLinear[format], 0xFFFFFFFFu) << format;
        EXPECT_EQ(caps.sampleCountMaskSRGB[format], 0xFFFFFFFFu) << format;
    }
    for (uint32_t mask : caps.sampleCountMaskDepth)
        EXPECT_EQ(mask, 0xFFFFFFFFu);
    for (bool supported : caps.supportsTextureFormat)
        EXPECT_FALSE(supported);
    EXPECT_EQ(caps.gles.level, 0);
    EXPECT_EQ(caps.gles.maxSamples, 0);
}

TEST_F(GraphicsCapsTest, TheCameraDepthTextureNeedsLevelDepthFormatAndMemory)
{
    struct Case
    {
        int32_t shaderLevel;
        bool depthFormat;
        int32_t memoryMB;
        bool expected;
    };
    const Case cases[] = {{30, true, 450, true},
                          {30, true, 300, false},
                          {30, true, 0, true},
                          {20, true, 1024, false},
                          {40, false, 1024, false}};
    static int32_t s_Memory = 0;
    SetPhysicalMemoryMBProvider([] { return s_Memory; });
    for (const Case& c : cases)
    {
        caps.shaderLevel = c.shaderLevel;
        caps.supportsRenderTextureFormat[1] = c.depthFormat;
        caps.hasCameraDepthNormalsTexture = true;
        s_Memory = c.memoryMB;
        FinaliseGraphicsCaps();
        EXPECT_EQ(caps.hasCameraDepthTexture, c.expected) << c.shaderLevel << " " << c.memoryMB;
        EXPECT_FALSE(caps.hasCameraDepthNormalsTexture);
    }
}

TEST_F(GraphicsCapsTest, TearingDownEmptiesOnlyTheStrings)
{
    caps.rendererName = "r";
    caps.vendorName = "v";
    caps.apiVersionString = "a";
    caps.deviceVersionString = "d";
    caps.driverVersionString = "n/a";
    caps.maxTextureSize = 4096;
    TearDownGraphicsCaps();
    for (const EngineString* text : {&caps.rendererName, &caps.vendorName, &caps.apiVersionString,
                                     &caps.deviceVersionString, &caps.driverVersionString})
        EXPECT_TRUE(text->empty());
    EXPECT_EQ(caps.maxTextureSize, 4096);
}

TEST_F(GraphicsCapsTest, ImageEffectsNeedNonPowerOfTwoRenderTextures)
{
    for (int32_t level : {0, 1, 2})
    {
        caps.npotRenderTextureLevel = level;
        EXPECT_EQ(SupportsImageEffects(), level > 0) << level;
    }
}

TEST_F(GraphicsCapsTest, RequirementMessagesNameTheRendererAndTheDriversVersion)
{
    struct Case
    {
        int32_t renderer;
        bool linear;
        bool srgb;
        int32_t level;
        int32_t major, minor;
        std::string expected;
    };
    const Case cases[] = {
        {11, true, false, 2, 3, 0, "Your GPU (GPU X) or driver doesn't support linear rendering"},
        {4, true, false, 2, 0, 0, ""},
        {16, false, false, 0, 0, 0, ""},
        {11, false, true, 3, 3, 0,
         "OpenGL ES 3.1 is required. Your GPU (GPU X) or OpenGL ES drivers only supports OpenGL 3.0"},
        {11, false, true, 4, 3, 1, ""},
        {8, false, true, 1, 1, 9,
         "OpenGL ES 2.0 is required. Your GPU (GPU X) or OpenGL ES drivers only supports OpenGL 1.9"},
        {8, false, true, 1, 2, 0, ""},
        {11, false, true, 2, 0, 0, "Your GPU (GPU X) or driver doesn't support OpenGL ES 3"},
        {11, false, true, 2, 2, 9,
         "OpenGL ES 3.0 is required. Your GPU (GPU X) or OpenGL ES drivers only supports OpenGL 2.9"},
        {11, false, true, 2, 3, 0, ""},
        {17, false, true, 5, 3, 0,
         "OpenGL 3.2 is required. Your GPU (GPU X) or OpenGL drivers only supports OpenGL 3.0"},
        {17, false, true, 5, 3, 2, ""},
    };
    caps.rendererName = "GPU X";
    for (const Case& c : cases)
    {
        caps.hasSRGBReadWrite = c.srgb;
        caps.gles.level = c.level;
        caps.gles.majorVersion = c.major;
        caps.gles.minorVersion = c.minor;
        EXPECT_EQ(std::string(CheckGraphicsRequirements(c.renderer, c.linear).c_str()), c.expected)
            << c.renderer << " level " << c.level << " " << c.major << "." << c.minor;
    }
}
