#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "Runtime/Camera/Lighting/LightAttenuation.h"
#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Camera/Lighting/VisibleLight.h"
#include "Runtime/Camera/RenderLoops/ForwardLightLists.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/GfxDevice/RenderNode.h"

namespace
{
// Unit boxes without rotation and point lights with a directional one first, all by hand.
class ForwardLightListsTest : public testing::TestWithParam<int>
{
protected:
    void TearDown() override { m_List.lights.clear(); }

    void AddNode(const Vector3f& center, uint32_t layer = 0)
    {
        RenderNode node = {};
        node.worldMatrix.MakeIdentity();
        node.worldMatrix.Get(0, 3) = center.x;
        node.worldMatrix.Get(1, 3) = center.y;
        node.worldMatrix.Get(2, 3) = center.z;
        node.localAABB = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.5f, 0.5f, 0.5f));
        node.worldAABB = AABB(center, Vector3f(0.5f, 0.5f, 0.5f));
        node.layer = layer;
        node.lightmapIndex = 0xFFFF;
        m_Nodes.push_back(node);
    }

    void AddLight(LightType type, const Vector3f& position, float range, uint32_t mask = ~0u)
    {
        m_Data.push_back(std::make_unique<SharedLightData>(kMemDefault));
        VisibleLight record;
        record.light = m_Data.back().get();
        record.lightType = type;
        record.position = position;
        record.range = range;
        record.cullingMask = mask;
        record.luminance = 1.0f;
        record.bounds = AABB(position, Vector3f(range, range, range));
        m_List.lights.push_back(record);
        if (type == kLightDirectional)
            ++m_List.directionalCount;
        else
            ++m_List.pointCount;
    }

    void List(int workers)
    {
        ForwardLightListsJob job;
        job.nodes = m_Nodes.data();
        job.nodeCount = m_Nodes.size();
        job.lights = &m_List;
        job.output = &m_Lists;
        JobGroupHandle handle;
        ScheduleForwardLightLists(job, handle, workers);
        WaitForJobGroup(handle);
    }

    std::vector<LightImportance> Run(size_t node) const
    {
        const uint32_t begin = uint32_t(m_Lists.lightIndexOffsets[node]) & ForwardLightLists::kOffsetMask;
        const uint32_t end = uint32_t(m_Lists.lightIndexOffsets[node + 1]) & ForwardLightLists::kOffsetMask;
        return std::vector<LightImportance>(m_Lists.lightIndices.begin() + begin, m_Lists.lightIndices.begin() + end);
    }

    std::vector<RenderNode> m_Nodes;
    std::vector<std::unique_ptr<SharedLightData>> m_Data;
    VisibleLightList m_List;
    ForwardLightLists m_Lists;
};

TEST_P(ForwardLightListsTest, ListsEqualABruteForceLoop)
{
    std::mt19937 random(3u);
    std::uniform_real_distribution<float> across(-30.0f, 30.0f);
    std::uniform_real_distribution<float> ranges(1.0f, 8.0f);
    AddLight(kLightDirectional, Vector3f(0.0f, 0.0f, 0.0f), 0.0f, 0x1u);
    for (int i = 0; i < 60; ++i)
        AddLight(kLightPoint, Vector3f(across(random), across(random), across(random)), ranges(random),
                 i % 5 == 0 ? 0x2u : ~0u);
    for (int i = 0; i < 400; ++i)
        AddNode(Vector3f(across(random), across(random), across(random)), uint32_t(i % 2));
    List(GetParam());

    ASSERT_EQ(m_Lists.lightIndexOffsets.size(), m_Nodes.size() + 1);
    for (size_t n = 0; n < m_Nodes.size(); ++n)
    {
        const RenderNode& node = m_Nodes[n];
        std::vector<LightImportance> expected;
        for (size_t l = 0; l < m_List.lights.size(); ++l)
        {
            const VisibleLight& light = m_List.lights[l];
            if ((light.cullingMask & (1u << node.layer)) == 0)
                continue;
            if (light.lightType == kLightDirectional)
            {
                expected.push_back({uint32_t(l), 1.0f});
                continue;
            }
            if (SqrDistancePointAABB(light.position, node.worldAABB) >= light.range * light.range)
                continue;
            const float d2 = SqrMagnitude(light.position - node.worldAABB.m_Center);
            expected.push_back({uint32_t(l), 1.0f / (1.0f + 25.0f * d2 / (light.range * light.range))});
        }
        std::sort(expected.begin(), expected.end(),
                  [](const LightImportance& a, const LightImportance& b) { return a.importance > b.importance; });
        const std::vector<LightImportance> run = Run(n);
        ASSERT_EQ(run.size(), expected.size()) << n;
        for (size_t i = 0; i < run.size(); ++i)
        {
            EXPECT_EQ(run[i].lightIndex, expected[i].lightIndex) << n;
            EXPECT_FLOAT_EQ(run[i].importance, expected[i].importance) << n;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Workers, ForwardLightListsTest, testing::Values(1, 4, 16));

TEST_F(ForwardLightListsTest, BakedNodesSkipRealtimeBakedLightsAndOffscreenRunsAreMarked)
{
    AddLight(kLightPoint, Vector3f(0.0f, 0.0f, 0.0f), 5.0f);
    AddLight(kLightPoint, Vector3f(1.0f, 0.0f, 0.0f), 5.0f);
    m_List.lights[1].bakeState = 1;
    m_List.lights[1].isOffscreen = true;
    --m_List.pointCount;
    ++m_List.offscreenPointCount;
    AddNode(Vector3f(0.0f, 0.0f, 0.0f));
    AddNode(Vector3f(0.0f, 0.0f, 0.0f));
    m_Nodes[1].lightmapIndex = 0;
    List(1);
    EXPECT_EQ(Run(0).size(), 2u);
    EXPECT_NE(uint32_t(m_Lists.lightIndexOffsets[0]) & ForwardLightLists::kOffscreenBit, 0u);
    ASSERT_EQ(Run(1).size(), 1u);
    EXPECT_EQ(Run(1)[0].lightIndex, 0u);
    EXPECT_EQ(uint32_t(m_Lists.lightIndexOffsets[1]) & ForwardLightLists::kOffscreenBit, 0u);
}
} // namespace
