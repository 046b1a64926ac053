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

TEST_F(GraphicsCapsTest, TheCameraDepthTextureNeedsLevelDepthFormatAndMemory)
{
    struct Case
    {
        int32_t shaderLevel;
        bool depthFormat;
        int32_t memoryMB;
        bool expected;
    };
    const Case cases[] = {{30, true, 512, true},   {30, true, 450, true}, {30, true, 449, false},
                          {30, true, 256, false},  {30, true, 0, true},   {20, true, 1024, false},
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

// Linear rendering is checked for every renderer but none; after it the renderer's backend decides.
TEST_F(GraphicsCapsTest, RequirementMessagesCheckLinearRenderingThenTheBackendsRules)
{
    RegisterGraphicsRequirementCheck(kGfxRendererOpenGLES3x,
                                     [](GfxDeviceRenderer) { return EngineString("backend says no"); });
    struct Case
    {
        GfxDeviceRenderer renderer;
        bool linear;
        bool srgb;
        std::string expected;
    };
    const Case cases[] = {
        {kGfxRendererOpenGLES3x, true, false, "Your GPU (GPU X) or driver doesn't support linear rendering"},
        {kGfxRendererMetal, true, false, "Your GPU (GPU X) or driver doesn't support linear rendering"},
        {kGfxRendererNone, true, false, ""},
        {kGfxRendererMetal, false, false, ""},
        {kGfxRendererOpenGLES3x, true, true, "backend says no"},
        {kGfxRendererOpenGLES3x, false, false, "backend says no"},
        {kGfxRendererOpenGLES20, false, true, ""},
        {GfxDeviceRenderer(40), false, true, ""},
    };
    caps.rendererName = "GPU X";
    for (const Case& c : cases)
    {
        caps.hasSRGBReadWrite = c.srgb;
        EXPECT_EQ(std::string(CheckGraphicsRequirements(c.renderer, c.linear).c_str()), c.expected)
            << c.renderer << " linear " << c.linear << " sRGB " << c.srgb;
    }
    RegisterGraphicsRequirementCheck(kGfxRendererOpenGLES3x, nullptr);
}
