#include <gtest/gtest.h>

#include "Runtime/Camera/Shadows/ShadowCullingData.h"
#include "Runtime/Camera/Shadows/ShadowMapSize.h"
#include "Runtime/Camera/Shadows/ShadowSplitDistances.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace
{
class ShadowMapSizeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedCaps = *GraphicsCapsInstance();
        GraphicsCaps& caps = *GraphicsCapsInstance();
        caps.maxRenderTextureSize = 4096;
        caps.maxCubemapSize = 4096;
        m_Camera.pixelWidth = 1334.0f;
        m_Camera.pixelHeight = 750.0f;
    }
    void TearDown() override { *GraphicsCapsInstance() = m_SavedCaps; }

    GraphicsCaps m_SavedCaps;
    ShadowCullingData m_Camera;
};

struct SizeCase
{
    LightType type;
    float videoMemoryMB;
    Vector2f projected;
    int32_t shift;
    int32_t custom;
    int32_t expected;
};

TEST_F(ShadowMapSizeTest, SizesFollowTheLightTypeAndClampToDeviceAndMemoryLimits)
{
    const SizeCase cases[] = {
        // Custom resolutions are rounded up to a power of two, never shifted, then clamped.
        {kLightSpot, 1024.0f, Vector2f(0.5f, 0.5f), 3, 3000, 2048},
        {kLightSpot, 1024.0f, Vector2f(0.5f, 0.5f), 0, 10, 16},
        {kLightSpot, 256.0f, Vector2f(0.5f, 0.5f), 0, 1000, 1024},
        // 2 × max(0.1 × 1334, 0.1 × 750) = 266 → 512, shifted once → 256.
        {kLightSpot, 1024.0f, Vector2f(0.1f, 0.1f), 1, -1, 256},
        // 1334 × 3.8 = 5069 → 8192: 4096 only at the finest level with enough memory.
        {kLightDirectional, 1024.0f, Vector2f(1.0f, 1.0f), 0, -1, 4096},
        {kLightDirectional, 256.0f, Vector2f(1.0f, 1.0f), 0, -1, 1024},
        {kLightDirectional, 1024.0f, Vector2f(1.0f, 1.0f), 1, -1, 2048},
        // 8192 >> 3 = 1024.
        {kLightDirectional, 1024.0f, Vector2f(1.0f, 1.0f), 3, -1, 1024},
        // max(0.3 × 1334, 0.3 × 750) = 400 → 512.
        {kLightPoint, 1024.0f, Vector2f(0.3f, 0.3f), 0, -1, 512},
        {kLightPoint, 1024.0f, Vector2f(1.0f, 1.0f), 0, -1, 1024},
        {kLightPoint, 256.0f, Vector2f(1.0f, 1.0f), 0, -1, 512},
        // Nothing on screen: the lower limit.
        {kLightPoint, 1024.0f, Vector2f(0.0f, 0.0f), 0, -1, 16},
        {kLightArea, 1024.0f, Vector2f(1.0f, 1.0f), 0, 4000, 128},
    };
    for (const SizeCase& c : cases)
    {
        GraphicsCapsInstance()->videoMemoryMB = c.videoMemoryMB;
        EXPECT_EQ(CalculateShadowMapSize(m_Camera, c.type, c.projected, c.shift, c.custom), c.expected)
            << "type " << c.type << " memory " << c.videoMemoryMB << " shift " << c.shift << " custom " << c.custom;
    }
}

TEST_F(ShadowMapSizeTest, TheDeviceLimitCapsTheMapButNeverBelowTheLowerLimit)
{
    GraphicsCaps& caps = *GraphicsCapsInstance();
    caps.videoMemoryMB = 1024.0f;
    caps.maxRenderTextureSize = 512;
    caps.maxCubemapSize = 8;
    EXPECT_EQ(CalculateShadowMapSize(m_Camera, kLightDirectional, Vector2f(1.0f, 1.0f), 0, -1), 512);
    EXPECT_EQ(CalculateShadowMapSize(m_Camera, kLightPoint, Vector2f(1.0f, 1.0f), 0, -1), 8);
    EXPECT_EQ(CalculateShadowMapSize(m_Camera, kLightPoint, Vector2f(0.0f, 0.0f), 0, -1), 16);
    // The largest custom resolution still rounds up instead of wrapping to nothing.
    EXPECT_EQ(CalculateShadowMapSize(m_Camera, kLightSpot, Vector2f(1.0f, 1.0f), 0, 0x7FFFFFFF), 512);
}

TEST(ShadowResolutionShift, TheLightsLevelWinsUnlessItDefersAndEveryLevelIsClamped)
{
    EXPECT_EQ(ComputeShadowResolutionShift(kShadowResolutionFromQuality, 2), 1);
    EXPECT_EQ(ComputeShadowResolutionShift(0, 2), 3);
    EXPECT_EQ(ComputeShadowResolutionShift(3, 0), 0);
    // A stored level past the finest would shift by a negative amount.
    EXPECT_EQ(ComputeShadowResolutionShift(4, 0), 0);
    EXPECT_EQ(ComputeShadowResolutionShift(7, 0), 0);
    EXPECT_EQ(ComputeShadowResolutionShift(-3, 3), 3);
    EXPECT_EQ(ComputeShadowResolutionShift(kShadowResolutionFromQuality, 9), 0);
}

void ExpectSplits(const ShadowSplitDistances& splits, const float (&distances)[5], const float (&fractions)[5])
{
    for (int k = 0; k < 5; ++k)
    {
        EXPECT_NEAR(splits.distances[k], distances[k], 1e-3f) << "distance " << k;
        EXPECT_NEAR(splits.fractions[k], fractions[k], 1e-6f) << "fraction " << k;
    }
}

TEST(ShadowSplitDistances, CascadesDivideTheShadowRangeByTheQualitySplits)
{
    const Vector3f split4(0.067f, 0.2f, 0.467f);
    ExpectSplits(ComputeShadowSplitDistances(4, 0.3f, 150.0f, 0.25f, split4),
                 {0.3f, 10.3299f, 30.24f, 70.2099f, 150.0f}, {0.0f, 0.067f, 0.2f, 0.467f, 1.0f});
    ExpectSplits(ComputeShadowSplitDistances(2, 0.3f, 150.0f, 0.25f, split4), {0.3f, 37.725f, 150.0f, 151.5f, 153.015f},
                 {0.0f, 0.25f, 1.0f, 1.01f, 1.0201f});
    ExpectSplits(ComputeShadowSplitDistances(1, 0.3f, 150.0f, 0.25f, split4),
                 {0.3f, 150.0f, 151.5f, 153.015f, 154.54515f}, {0.0f, 1.0f, 1.01f, 1.0201f, 1.030301f});
}

TEST(ShadowSplitDistances, OnlyDirectionalLightsOfPerspectiveCamerasOnACascadedTierGetCascades)
{
    EXPECT_EQ(ComputeShadowCascadeCount(kLightDirectional, false, true, 4), 4);
    EXPECT_EQ(ComputeShadowCascadeCount(kLightDirectional, false, true, 2), 2);
    EXPECT_EQ(ComputeShadowCascadeCount(kLightDirectional, true, true, 4), 1);
    EXPECT_EQ(ComputeShadowCascadeCount(kLightDirectional, false, false, 4), 1);
    EXPECT_EQ(ComputeShadowCascadeCount(kLightSpot, false, true, 4), 1);
    EXPECT_EQ(ComputeShadowCascadeCount(kLightPoint, false, true, 4), 1);
}
} // namespace
