#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Physics/PhysXRaycast.h"
#include "Runtime/Physics/tests/PhysicsTestSupport.h"

namespace
{
using namespace physicstests;

class SceneQueryTest : public PhysicsTest
{
protected:
    // A ray from the origin along +z, which the scenes below put their colliders on.
    static Ray AlongZ(float startZ = 0.0f) { return Ray{Vector3f(0.0f, 0.0f, startZ), Vector3f(0.0f, 0.0f, 1.0f)}; }
    static std::string NameOf(const RaycastHit& hit)
    {
        return hit.collider != nullptr ? static_cast<Collider*>(hit.collider)->GetGameObject().GetName() : "";
    }
};

TEST_F(SceneQueryTest, TheClosestHitIsTheNearestColliderOutsideTheRayStart)
{
    BoxCollider& box = AddCollider<BoxCollider>(Vector3f(0.0f, 0.0f, 5.0f), 0, "Box");
    box.SetSize(Vector3f(2.0f, 2.0f, 2.0f));
    AddCollider<SphereCollider>(Vector3f(0.0f, 0.0f, 10.0f), 0, "Sphere");

    RaycastHit hit{};
    ASSERT_TRUE(m_Manager->Raycast(AlongZ(), hit, -1, kQueryTriggerUseGlobal, 100.0f));
    EXPECT_EQ(NameOf(hit), "Box");
    EXPECT_FLOAT_EQ(hit.distance, 4.0f);
    EXPECT_EQ(hit.point, Vector3f(0.0f, 0.0f, 4.0f));
    EXPECT_EQ(hit.normal, Vector3f(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(hit.faceIndex, -1);

    // From inside the box the sphere is next: its near side at 10 − 0.5.
    ASSERT_TRUE(m_Manager->Raycast(AlongZ(5.0f), hit, -1, kQueryTriggerUseGlobal, 100.0f));
    EXPECT_EQ(NameOf(hit), "Sphere");
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    EXPECT_EQ(hit.faceIndex, -1);
    EXPECT_FALSE(m_Manager->Raycast(AlongZ(), hit, -1, kQueryTriggerUseGlobal, 3.5f));
    EXPECT_TRUE(m_Manager->RaycastTest(AlongZ(), -1, kQueryTriggerUseGlobal, 4.5f));
    EXPECT_FALSE(m_Manager->RaycastTest(AlongZ(), -1, kQueryTriggerUseGlobal, 3.5f));
    EXPECT_TRUE(m_Manager->Raycast(AlongZ(), hit, -1, kQueryTriggerUseGlobal, std::numeric_limits<float>::infinity()));
}

TEST_F(SceneQueryTest, TriggersAndLayerMasksDecideWhatRaysSee)
{
    BoxCollider& trigger = AddCollider<BoxCollider>(Vector3f(0.0f, 0.0f, 3.0f), 0, "Trigger");
    trigger.SetIsTrigger(true);
    AddCollider<BoxCollider>(Vector3f(0.0f, 0.0f, 6.0f), 8, "Layer8");
    AddCollider<BoxCollider>(Vector3f(0.0f, 0.0f, 9.0f), 9, "Layer9");

    struct Case
    {
        const char* what;
        bool queriesHitTriggers;
        QueryTriggerInteraction interaction;
        int32_t mask;
        const char* expected;
    };
    const Case cases[] = {
        {"settings hit triggers", true, kQueryTriggerUseGlobal, -1, "Trigger"},
        {"settings skip triggers", false, kQueryTriggerUseGlobal, -1, "Layer8"},
        {"ignore triggers", true, kQueryTriggerIgnore, -1, "Layer8"},
        {"collide with triggers", false, kQueryTriggerCollide, -1, "Trigger"},
        {"mask 0", true, kQueryTriggerCollide, 0, ""},
        {"bit 8 only", true, kQueryTriggerCollide, 1 << 8, "Layer8"},
        {"bit 9 only", true, kQueryTriggerCollide, 1 << 9, "Layer9"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_Manager->SetQueriesHitTriggers(c.queriesHitTriggers);
        RaycastHit hit{};
        const bool found = m_Manager->Raycast(AlongZ(), hit, c.mask, c.interaction, 100.0f);
        EXPECT_EQ(found, *c.expected != '\0');
        EXPECT_EQ(found ? NameOf(hit) : "", c.expected);
        EXPECT_EQ(m_Manager->RaycastTest(AlongZ(), c.mask, c.interaction, 100.0f), found);
    }
}

TEST_F(SceneQueryTest, RaycastAllReportsEveryColliderOnTheRayAcrossBufferBatches)
{
    AddCollider<BoxCollider>(Vector3f(0.0f, 0.0f, 3.0f), 0, "A");
    AddCollider<SphereCollider>(Vector3f(0.0f, 0.0f, 6.0f), 0, "B");
    AddCollider<BoxCollider>(Vector3f(0.0f, 0.0f, 9.0f), 0, "C");
    const dynamic_array<RaycastHit>& three = m_Manager->RaycastAll(AlongZ(), -1, kQueryTriggerUseGlobal, 100.0f);
    std::vector<std::string> names;
    for (const RaycastHit& hit : three)
        names.push_back(NameOf(hit));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));

    for (int i = 0; i < 297; i++)
        AddCollider<SphereCollider>(Vector3f(0.0f, 0.0f, 12.0f + 1.5f * static_cast<float>(i)));
    EXPECT_EQ(m_Manager->RaycastAll(AlongZ(), -1, kQueryTriggerUseGlobal, 1000.0f).size(), 300u);

    // The raycast interface appends to what the caller holds.
    PhysXRaycast raycast;
    dynamic_array<RaycastHit> hits(kMemTempAlloc);
    hits.push_back(RaycastHit{});
    raycast.RaycastAll(AlongZ(), -1, kQueryTriggerUseGlobal, hits, 10.0f);
    EXPECT_EQ(hits.size(), 4u);
}

TEST_F(SceneQueryTest, TheRaycastInterfaceNamesTheHitGameObject)
{
    AddCollider<BoxCollider>(Vector3f(0.0f, 0.0f, 3.0f), 0, "Target");
    PhysXRaycast raycast;
    RaycastHit hit{};
    ASSERT_TRUE(raycast.Raycast(AlongZ(), -1, kQueryTriggerUseGlobal, hit, 100.0f));
    ASSERT_NE(raycast.GetHitGameObject(hit), nullptr);
    EXPECT_STREQ(raycast.GetHitGameObject(hit)->GetName(), "Target");
    EXPECT_EQ(raycast.GetHitGameObject(RaycastHit{}), nullptr);
}

class CountingOverlaps : public OverlapCallback
{
public:
    void OnOverlap(Collider& collider, const physx::OverlapHit&) override
    {
        names.push_back(collider.GetGameObject().GetName());
    }
    std::vector<std::string> names;
};

TEST_F(SceneQueryTest, OverlapBoxCallsBackOncePerOverlappingCollider)
{
    AddCollider<BoxCollider>(Vector3f(0.0f, 0.0f, 0.0f), 0, "Inside");
    AddCollider<SphereCollider>(Vector3f(1.4f, 0.0f, 0.0f), 0, "Touching");
    AddCollider<SphereCollider>(Vector3f(0.0f, 0.0f, 0.0f), 8, "OtherLayer");
    AddCollider<BoxCollider>(Vector3f(5.0f, 0.0f, 0.0f), 0, "Far");
    CountingOverlaps overlaps;
    m_Manager->OverlapBox(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f), Quaternionf::Identity(), 1,
                          kQueryTriggerUseGlobal, overlaps);
    std::sort(overlaps.names.begin(), overlaps.names.end());
    EXPECT_EQ(overlaps.names, (std::vector<std::string>{"Inside", "Touching"}));
}
} // namespace
