#include <gtest/gtest.h>

#include "Platform/Metal/Device.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"

// The Metal device's record: constants, the GPU's name and the sample counts it accepts.
TEST(GraphicsCapsMetal, TheDeviceWritesItsConstantsAndWhatItsGPUAnswers)
{
    GraphicsCaps caps;
    const auto gpu = mtl::Device::CreateSystemDefaultDevice();
    ASSERT_NE(gpu, nullptr);
    GfxDeviceMetal::FillGraphicsCaps(caps, *gpu);

    EXPECT_EQ(std::string(caps.rendererName.c_str()), gpu->Name());
    EXPECT_STREQ(caps.vendorName.c_str(), "Apple");
    EXPECT_STREQ(caps.deviceVersionString.c_str(), "Metal");
    EXPECT_STREQ(caps.driverVersionString.c_str(), "Metal");
    EXPECT_EQ(caps.shaderLevel, 40);
    EXPECT_EQ(caps.graphicsTier, 1);
    EXPECT_TRUE(caps.usesReversedDepth);
    EXPECT_FALSE(caps.usesMinusOneToOneDepth);
    EXPECT_EQ(caps.maxTextureSize, 4096);
    EXPECT_EQ(caps.maxColorAttachments, 4);
    EXPECT_EQ(caps.hasAnisotropicFiltering, caps.maxAnisotropy > 1);
    EXPECT_EQ(caps.npotRenderTextureLevel, caps.npotTextureLevel);
    EXPECT_TRUE(caps.hasSRGBReadWrite);
    EXPECT_TRUE(caps.needsExplicitMSAAResolve);

    // The twelve ASTC sizes stand or fall together.
    for (int format = 49; format <= 59; ++format)
        EXPECT_EQ(caps.supportsTextureFormat[format], caps.supportsTextureFormat[48]) << format;
    EXPECT_TRUE(caps.supportsTextureFormat[5]);
    EXPECT_FALSE(caps.supportsTextureFormat[10]);
    for (int format = 0; format < kRenderTextureFormatCount; ++format)
        EXPECT_EQ(caps.supportsRenderTextureFormat[format], format != 10 && format != 20 && format != 21) << format;

    // Bit n for each of 2, 4 and 8 samples the GPU takes.
    uint32_t expectedMask = 0;
    for (uint32_t count : {2u, 4u, 8u})
        expectedMask |= gpu->SupportsTextureSampleCount(count) ? 1u << count : 0u;
    EXPECT_NE(expectedMask, 0u);
    for (int format = 0; format < kRenderTextureFormatCount; ++format)
    {
        EXPECT_EQ(caps.sampleCountMaskLinear[format], expectedMask);
        EXPECT_EQ(caps.sampleCountMaskSRGB[format], expectedMask);
    }
    for (uint32_t mask : caps.sampleCountMaskDepth)
        EXPECT_EQ(mask, expectedMask);
}
