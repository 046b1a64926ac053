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
