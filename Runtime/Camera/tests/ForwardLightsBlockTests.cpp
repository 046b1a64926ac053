#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Camera/Lighting/VisibleLight.h"
#include "Runtime/Camera/RenderLoops/ForwardLightsBlock.h"

namespace
{
// A visible-light list of point lights by hand, all on screen, each with its own light data.
class ForwardLightsBlockTest : public testing::Test
{
protected:
    void TearDown() override { m_List.lights.clear(); }

    void AddLight(LightType type, int renderMode = 0)
    {
        m_Data.push_back(std::make_unique<SharedLightData>(kMemDefault));
        VisibleLight record;
        record.light = m_Data.back().get();
        record.lightType = type;
        record.renderMode = renderMode;
        record.cullingMask = ~0u;
        m_List.lights.push_back(record);
        if (type == kLightDirectional)
            ++m_List.directionalCount;
        else
            ++m_List.pointCount;
    }

    const ForwardLightsBlock& Build(const std::vector<LightImportance>& entries)
    {
        const size_t start =
            BuildForwardLightsBlock(m_Buffer, entries.data(), entries.size(), false, m_List, m_Context);
        return *reinterpret_cast<const ForwardLightsBlock*>(m_Buffer.data() + start);
    }

    std::vector<std::unique_ptr<SharedLightData>> m_Data;
    VisibleLightList m_List;
    ForwardLightingContext m_Context;
    dynamic_array<uint8_t> m_Buffer{kMemTempAlloc};
};

TEST_F(ForwardLightsBlockTest, TheLightCompletingThePixelQuotaFadesIntoTheVertexLights)
{
    for (int i = 0; i < 4; ++i)
        AddLight(kLightPoint);
    m_Context.pixelLightLimit = 2;
    const ForwardLightsBlock& block = Build({{0, 10.0f}, {1, 8.0f}, {2, 6.0f}, {3, 1.0f}});
    ASSERT_EQ(block.additiveCount, 2);
    ASSERT_EQ(block.vertexCount, 3);
    EXPECT_NEAR(block.additiveFade, 2.0f / 4.001f, 1e-6f);
    const VisibleLight* const* lights = block.GetLights();
    EXPECT_EQ(lights[0], &m_List.lights[0]);
    EXPECT_EQ(lights[1], &m_List.lights[1]);
    // The fading light leads the vertex lights, ahead of the two that never made the quota.
    EXPECT_EQ(lights[2], &m_List.lights[1]);
    EXPECT_EQ(lights[3], &m_List.lights[2]);
    EXPECT_EQ(lights[4], &m_List.lights[3]);
    EXPECT_EQ(block.mainLight, nullptr);
}

TEST_F(ForwardLightsBlockTest, RenderModesOverrideThePixelLimit)
{
    AddLight(kLightPoint, 1);
    AddLight(kLightPoint, 1);
    AddLight(kLightPoint, 2);
    m_Context.pixelLightLimit = 1;
    const ForwardLightsBlock& block = Build({{0, 1001.0f}, {1, 1000.5f}, {2, -999.0f}});
    EXPECT_EQ(block.additiveCount, 2);
    EXPECT_EQ(block.vertexCount, 1);
    EXPECT_EQ(block.GetLights()[2], &m_List.lights[2]);
    EXPECT_EQ(block.additiveFade, 1.0f);

    m_Context.flags = ForwardLightingContext::kNoAdditivePass;
    const ForwardLightsBlock& noAdd = Build({{0, 1001.0f}, {1, 1000.5f}, {2, -999.0f}});
    EXPECT_EQ(noAdd.additiveCount, 0);
    EXPECT_EQ(noAdd.vertexCount, 3);
}

TEST_F(ForwardLightsBlockTest, TheFirstUsableDirectionalLightIsTheMainLight)
{
    AddLight(kLightDirectional, 2);
    AddLight(kLightDirectional);
    AddLight(kLightPoint);
    const ForwardLightsBlock& block = Build({{2, 3.0f}, {0, 2.0f}, {1, 1.0f}});
    EXPECT_EQ(block.mainLight, &m_List.lights[1]);
    EXPECT_EQ(block.additiveCount, 1);
    EXPECT_EQ(block.GetLights()[0], &m_List.lights[2]);
    // The not-important directional light goes to the spherical harmonics instead.
    EXPECT_NE(block.sh.Get(0, 0), 0.0f);
    EXPECT_EQ(block.vertexCount, 0);
}

TEST_F(ForwardLightsBlockTest, VertexLitNodesTakeUpToEightLightsInListOrder)
{
    for (int i = 0; i < 10; ++i)
        AddLight(kLightPoint);
    m_Context.flags = ForwardLightingContext::kVertexLit;
    std::vector<LightImportance> entries;
    for (uint32_t i = 0; i < 10; ++i)
        entries.push_back({i, float(10 - i)});
    const ForwardLightsBlock& block = Build(entries);
    EXPECT_EQ(block.vertexCount, 8);
    EXPECT_EQ(block.additiveCount, 0);
    EXPECT_EQ(block.GetLights()[7], &m_List.lights[7]);
}
} // namespace
