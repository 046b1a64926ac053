#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/ReflectionProbes/ReflectionProbeManager.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Transform/Transform.h"

namespace
{
// Probes at the origin whose boxes are given by centre and half-extents, selected for a renderer whose
// bounds are the unit-half-extent box at the origin (volume 8).
class ReflectionProbeSelectionTest : public testing::Test
{
protected:
    ReflectionProbe& AddProbe(const Vector3f& center, const Vector3f& extents, int32_t importance = 1)
    {
        m_Probes.push_back(std::make_unique<ReflectionProbe>());
        ReflectionProbe& probe = *m_Probes.back();
        probe.boxOffset = center;
        probe.boxSize = extents * 2.0f;
        probe.importance = importance;
        m_Manager.AddProbe(probe);
        return probe;
    }
    ReflectionProbeBlendInfo Select(int32_t usage = 1, const AABB& bounds = kBounds)
    {
        m_Manager.RebuildFrameData();
        ReflectionProbeBlendInfo out;
        std::memset(&out, 0xCD, sizeof(out));
        ReflectionProbeManager::SelectProbes(m_Manager.GetFrameData(), bounds, -1, -1, usage, out);
        return out;
    }
    static Vector3f CenterOf(const ReflectionProbeSlot& slot)
    {
        return Vector3f(slot.boxCenter[0], slot.boxCenter[1], slot.boxCenter[2]);
    }
    static bool IsDefault(const ReflectionProbeBlendInfo& blend, const ReflectionProbeBlendInfo& expected)
    {
        return std::memcmp(&blend, &expected, sizeof(blend)) == 0;
    }

    static constexpr AABB kBounds = AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    ReflectionProbeManager m_Manager;
    std::vector<std::unique_ptr<ReflectionProbe>> m_Probes;
};
} // namespace

TEST_F(ReflectionProbeSelectionTest, OfTwoEqualProbesTheLargerOverlapLeadsAndBlendsByItsShare)
{
    // Overlaps of 0.5 x 2 x 2 = 2 and 1.5 x 2 x 2 = 6; neither box holds the other.
    AddProbe(Vector3f(-1.75f, 0, 0), Vector3f(1.25f, 1, 1));
    AddProbe(Vector3f(1.25f, 0, 0), Vector3f(1.75f, 1, 1));
    const ReflectionProbeBlendInfo blend = Select();
    EXPECT_EQ(CenterOf(blend.probes[0]), Vector3f(1.25f, 0, 0));
    EXPECT_EQ(CenterOf(blend.probes[1]), Vector3f(-1.75f, 0, 0));
    EXPECT_FLOAT_EQ(blend.blend, 0.75f);
}

TEST_F(ReflectionProbeSelectionTest, TheBlendFollowsImportanceNestingAndUsage)
{
    struct Case
    {
        const char* what;
        Vector3f firstCenter, firstExtents;
        int32_t firstImportance;
        Vector3f secondCenter, secondExtents;
        int32_t secondImportance;
        int32_t usage;
        Vector3f leader;
        float blend;
    };
    const Case cases[] = {
        // The more important probe leads even with the smaller overlap (2 of 8).
        {"lower importance second",
         {-1.75f, 0, 0},
         {1.25f, 1, 1},
         2,
         {1.25f, 0, 0},
         {1.75f, 1, 1},
         1,
         1,
         {-1.75f, 0, 0},
         2.0f / 8.0f},
        // Equal overlaps of 4: the nearer centre leads, and it lies inside the other: d / v.
        {"leader inside the other",
         {1.5f, 0, 0},
         {1.5f, 1, 1},
         1,
         {0.5f, 0, 0},
         {0.5f, 1, 1},
         1,
         1,
         {0.5f, 0, 0},
         0.5f},
        // The other (overlap 2) lies inside the leader (overlap 8): 1 - e / v.
        {"other inside the leader",
         {0, 0, 0},
         {4, 4, 4},
         1,
         {0.75f, 0, 0},
         {0.25f, 1, 1},
         1,
         1,
         {0, 0, 0},
         1.0f - 2.0f / 8.0f},
        // A single probe covering a quarter of the renderer: blended with the default by its share...
        {"single, with the default", {1.5f, 0, 0}, {1, 1, 1}, 1, {50, 0, 0}, {1, 1, 1}, 1, 2, {1.5f, 0, 0}, 0.25f},
        // ...or taken whole.
        {"single, plain", {1.5f, 0, 0}, {1, 1, 1}, 1, {50, 0, 0}, {1, 1, 1}, 1, 1, {1.5f, 0, 0}, 1.0f},
        {"simple usage", {-1.75f, 0, 0}, {1.25f, 1, 1}, 1, {1.25f, 0, 0}, {1.75f, 1, 1}, 1, 3, {1.25f, 0, 0}, 1.0f},
    };
    for (const Case& c : cases)
    {
        ReflectionProbeManager manager;
        ReflectionProbe first, second;
        first.boxOffset = c.firstCenter;
        first.boxSize = c.firstExtents * 2.0f;
        first.importance = c.firstImportance;
        second.boxOffset = c.secondCenter;
        second.boxSize = c.secondExtents * 2.0f;
        second.importance = c.secondImportance;
        manager.AddProbe(first);
        manager.AddProbe(second);
        manager.RebuildFrameData();
        ReflectionProbeBlendInfo out;
        ReflectionProbeManager::SelectProbes(manager.GetFrameData(), kBounds, -1, -1, c.usage, out);
        EXPECT_EQ(CenterOf(out.probes[0]), c.leader) << c.what;
        EXPECT_FLOAT_EQ(out.blend, c.blend) << c.what;
    }
}

TEST_F(ReflectionProbeSelectionTest, ARendererInsideNoProbeGetsTheDefaultReflectionInBothSlots)
{
    const ReflectionProbeBlendInfo none = Select();
    EXPECT_TRUE(IsDefault(none, m_Manager.GetFrameData().defaultBlend)) << "no probes at all";
    for (const ReflectionProbeSlot& slot : none.probes)
    {
        EXPECT_EQ(slot.boxExtents[0], INFINITY);
        EXPECT_EQ(slot.boxCenter[0], 0.0f);
        EXPECT_EQ(slot.boxProjection, 0.0f);
    }

    AddProbe(Vector3f(10, 0, 0), Vector3f(1, 1, 1));
    EXPECT_TRUE(IsDefault(Select(), m_Manager.GetFrameData().defaultBlend)) << "a probe elsewhere";

    // A single covering probe takes slot 0 and leaves the default in slot 1.
    AddProbe(Vector3f(0, 0, 0), Vector3f(2, 2, 2));
    const ReflectionProbeBlendInfo one = Select();
    EXPECT_EQ(CenterOf(one.probes[0]), Vector3f(0, 0, 0));
    EXPECT_EQ(std::memcmp(&one.probes[1], &m_Manager.GetFrameData().defaultBlend.probes[0], sizeof(one.probes[1])), 0);
}

TEST_F(ReflectionProbeSelectionTest, AForcedProbeIsTakenWholeAndABoxProjectedSlotGrowsToHoldTheRenderer)
{
    AddProbe(Vector3f(1.25f, 0, 0), Vector3f(1.75f, 1, 1));
    ReflectionProbe& far = AddProbe(Vector3f(20, 0, 0), Vector3f(0.5f, 0.5f, 0.5f), 7);
    far.boxProjection = true;
    m_Manager.RebuildFrameData();
    ReflectionProbeBlendInfo out;
    ReflectionProbeManager::SelectProbes(m_Manager.GetFrameData(), kBounds, far.frameSlot, 7, 1, out);
    EXPECT_EQ(out.blend, 1.0f);
    // The far box (19.5..20.5) grown over the renderer (-1..1).
    EXPECT_FLOAT_EQ(out.probes[0].boxCenter[0], (20.5f - 1.0f) / 2.0f);
    EXPECT_FLOAT_EQ(out.probes[0].boxExtents[0], (20.5f + 1.0f) / 2.0f);
    EXPECT_FLOAT_EQ(out.probes[0].boxExtents[1], 1.0f);
    EXPECT_GT(out.probes[0].boxProjection, 0.0f);
}

TEST(ReflectionProbeAnchorTest, AnAnchorOnAProbeForcesItAndAnyOtherAnchorMovesTheBounds)
{
    auto makeObject = [](const Vector3f& position)
    {
        GameObject* gameObject = CreateGameObjectWithComponents("Anchor", "Transform", nullptr);
        auto* transform = static_cast<Transform*>(gameObject->FindTransform());
        transform->SetPosition(position);
        return transform;
    };
    Transform* probeObject = makeObject(Vector3f(5, 0, 0));
    Transform* plainObject = makeObject(Vector3f(0, 3, 0));
    ReflectionProbeManager manager;
    ReflectionProbe other;
    ReflectionProbe anchored;
    anchored.transform = probeObject;
    anchored.importance = 4;
    manager.AddProbe(other);
    manager.AddProbe(anchored);
    manager.RebuildFrameData();

    const AABB bounds(Vector3f(1, 1, 1), Vector3f(0.5f, 0.5f, 0.5f));
    AABB sampling;
    int32_t index = 0;
    int32_t importance = 0;
    manager.ProbeAnchorBounds(probeObject, bounds, sampling, index, importance);
    EXPECT_EQ(index, anchored.frameSlot);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(importance, 4);
    EXPECT_EQ(sampling.m_Center, bounds.m_Center);

    manager.ProbeAnchorBounds(plainObject, bounds, sampling, index, importance);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(importance, -1);
    EXPECT_EQ(sampling.m_Center, Vector3f(0, 3, 0));
    EXPECT_EQ(sampling.m_Extent, bounds.m_Extent);

    manager.RemoveProbe(anchored);
    manager.RemoveProbe(other);
    DestroyObjectChecked(probeObject->GetGameObjectPtr(), true);
    DestroyObjectChecked(plainObject->GetGameObjectPtr(), true);
}
