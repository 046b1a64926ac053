#include <gtest/gtest.h>

#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Camera/Lighting/VisibleLight.h"
#include "Runtime/Camera/RenderLoops/ForwardShadows.h"

namespace
{
constexpr float kShadowDistance = 20.0f;

struct ReceiverCase
{
    LightType type;
    // In front of the identity camera, which looks down -z.
    float depth;
    float range;
    float areaRange;
    bool appended;
};

class ShadowReceiverBoundsTest : public testing::TestWithParam<ReceiverCase>
{
};

// A local light adds a shadow light only when its volume starts within the shadow distance in front of
// the camera; an area light reaches by its area range, a directional light everywhere.
TEST_P(ShadowReceiverBoundsTest, AddALightWhoseVolumeStartsWithinTheShadowDistance)
{
    const ReceiverCase& c = GetParam();
    SharedLightData data(kMemDefault);
    data.m_Type = c.type;
    data.m_AreaRange = c.areaRange;
    VisibleLight light;
    light.light = &data;
    light.position = Vector3f(0.0f, 0.0f, -c.depth);
    light.range = c.range;
    dynamic_array<ForwardShadowLight> others(kMemTempAlloc);
    const AABB box(Vector3f(1.0f, 2.0f, 3.0f), Vector3f(1.0f, 1.0f, 1.0f));
    ExpandShadowReceiverBounds(box, light, Matrix4x4f::identity, others, kShadowDistance);
    ASSERT_EQ(others.size(), c.appended ? 1u : 0u);
    if (c.appended)
    {
        EXPECT_EQ(others[0].light, &light);
        EXPECT_EQ(others[0].receiverBounds.m_Min, Vector3f(0.0f, 1.0f, 2.0f));
        EXPECT_EQ(others[0].receiverBounds.m_Max, Vector3f(2.0f, 3.0f, 4.0f));
        EXPECT_EQ(others[0].shadowMap.textureId, 0u);
        EXPECT_EQ(others[0].shadowJob, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Lights, ShadowReceiverBoundsTest,
                         testing::Values(ReceiverCase{kLightPoint, 24.0f, 5.0f, 0.0f, true},
                                         ReceiverCase{kLightPoint, 26.0f, 5.0f, 0.0f, false},
                                         ReceiverCase{kLightSpot, -40.0f, 5.0f, 0.0f, true},
                                         ReceiverCase{kLightArea, 30.0f, 5.0f, 12.0f, true},
                                         ReceiverCase{kLightArea, 30.0f, 15.0f, 5.0f, false},
                                         ReceiverCase{kLightDirectional, 1000.0f, 0.0f, 0.0f, true}));

// Later receivers of a light grow its entry even once the light is out of range: the test is only made
// when the entry is created.
TEST(ShadowReceiverBounds, LaterReceiversGrowTheLightsEntry)
{
    SharedLightData data(kMemDefault);
    data.m_Type = kLightPoint;
    VisibleLight light;
    light.light = &data;
    light.position = Vector3f(0.0f, 0.0f, -10.0f);
    light.range = 5.0f;
    dynamic_array<ForwardShadowLight> others(kMemTempAlloc);
    ExpandShadowReceiverBounds(AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f)), light,
                               Matrix4x4f::identity, others, kShadowDistance);
    light.position = Vector3f(0.0f, 0.0f, -100.0f);
    ExpandShadowReceiverBounds(AABB(Vector3f(5.0f, -3.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f)), light,
                               Matrix4x4f::identity, others, kShadowDistance);
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0].receiverBounds.m_Min, Vector3f(-1.0f, -4.0f, -1.0f));
    EXPECT_EQ(others[0].receiverBounds.m_Max, Vector3f(6.0f, 1.0f, 1.0f));
}
} // namespace
