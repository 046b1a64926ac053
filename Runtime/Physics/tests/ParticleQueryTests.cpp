#include <gtest/gtest.h>

#include <limits>

#include "Runtime/Core/Modules/IRaycast.h"
#include "Runtime/Physics/tests/PhysicsTestSupport.h"

namespace
{
using namespace physicstests;

const float kNaN = std::numeric_limits<float>::quiet_NaN();

class ParticleQueryTest : public PhysicsTest
{
protected:
    // One group whose first lane runs from start to end; the other lanes are garbage past the count.
    static ParticleCollisionQueryGroup OneParticle(const Vector3f& start, const Vector3f& end, float radius)
    {
        ParticleCollisionQueryGroup group;
        for (int lane = 0; lane < 4; lane++)
        {
            group.index[lane] = 100 + lane;
            group.startX[lane] = group.startY[lane] = group.startZ[lane] = kNaN;
            group.endX[lane] = group.endY[lane] = group.endZ[lane] = kNaN;
            group.radius[lane] = kNaN;
        }
        group.startX[0] = start.x, group.startY[0] = start.y, group.startZ[0] = start.z;
        group.endX[0] = end.x, group.endY[0] = end.y, group.endZ[0] = end.z;
        group.radius[0] = radius;
        return group;
    }
    std::vector<ParticleCollisionHit> Cast(const ParticleCollisionQueryGroup& group, bool includeDynamic = true,
                                           bool keepInitialOverlaps = false)
    {
        dynamic_array<ParticleCollisionHit> hits(kMemTempAlloc);
        RaycastInterfaceInstance()->CastParticleGroups(&group, 1, hits, -1, includeDynamic, 16, 0, keepInitialOverlaps);
        return std::vector<ParticleCollisionHit>(hits.begin(), hits.end());
    }
};

TEST_F(ParticleQueryTest, AParticleStartingInsideIsPushedOutAlongTheOutwardNormal)
{
    AddCollider<BoxCollider>(Vector3f(0.0f, 0.0f, 0.0f));
    const auto group = OneParticle(Vector3f(0.0f, 0.4f, 0.0f), Vector3f(0.0f, 0.3f, 0.0f), 0.05f);
    EXPECT_TRUE(Cast(group).empty()) << "an overlap at the start counts only when kept";
    const auto hits = Cast(group, true, true);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].particleIndex, 100);
    EXPECT_EQ(hits[0].normal, Vector3f(0.0f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(hits[0].position.y, 0.5f + 0.05f + 1e-6f);
    EXPECT_EQ(hits[0].direction, Vector3f(0.0f, -1.0f, 0.0f));
}

TEST_F(ParticleQueryTest, TheNearestSolidColliderWinsAndTriggersNeverCount)
{
    BoxCollider& trigger = AddCollider<BoxCollider>(Vector3f(0.0f, 0.0f, 1.0f), 0, "Trigger");
    trigger.SetIsTrigger(true);
    BoxCollider& near = AddCollider<BoxCollider>(Vector3f(0.0f, 0.0f, 3.0f), 0, "Near");
    AddCollider<SphereCollider>(Vector3f(0.0f, 0.0f, 5.0f), 0, "Far");
    const auto hits = Cast(OneParticle(Vector3f(0.0f, 0.0f, -1.0f), Vector3f(0.0f, 0.0f, 7.0f), 0.1f));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].colliderInstanceID, near.GetInstanceID());
    EXPECT_EQ(hits[0].bodyInstanceID, near.GetInstanceID());
    EXPECT_EQ(hits[0].normal, Vector3f(0.0f, 0.0f, -1.0f));
    EXPECT_NEAR(hits[0].position.z, 2.5f - 0.1f, 1e-5f);
}

TEST_F(ParticleQueryTest, BodiesCollidersCountOnlyWhenDynamicCollidersAreIncluded)
{
    Rigidbody& body = MakeBodyWithBox(Vector3f(0.0f, 0.0f, 3.0f));
    const auto group = OneParticle(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 6.0f), 0.1f);
    EXPECT_TRUE(Cast(group, false).empty());
    const auto hits = Cast(group, true);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].bodyInstanceID, body.GetInstanceID());
}

TEST_F(ParticleQueryTest, ARestingParticleTouchingAColliderIsInsideIt)
{
    BoxCollider& box = AddCollider<BoxCollider>(Vector3f(0.0f, 0.0f, 0.0f));
    ParticleTriggerQueryGroup group;
    const float xs[4] = {0.52f, 3.0f, kNaN, kNaN};
    for (int lane = 0; lane < 4; lane++)
    {
        group.index[lane] = lane;
        group.previousX[lane] = group.currentX[lane] = xs[lane];
        group.previousY[lane] = group.currentY[lane] = 0.0f;
        group.previousZ[lane] = group.currentZ[lane] = 0.0f;
        group.radius[lane] = 0.05f;
        group.result[lane] = -1;
    }
    Object* colliders[] = {&box};
    RaycastInterfaceInstance()->TestParticleGroupsInColliders(&group, 2, colliders, 1);
    EXPECT_EQ(group.result[0], 1);
    EXPECT_EQ(group.result[1], 0);
    EXPECT_EQ(group.result[2], -1) << "a lane past the count is not written";

    // A group that reaches no collider keeps its words.
    group.previousX[0] = group.currentX[0] = 5.0f;
    group.result[0] = group.result[1] = -1;
    RaycastInterfaceInstance()->TestParticleGroupsInColliders(&group, 2, colliders, 1);
    EXPECT_EQ(group.result[0], -1);
}

TEST_F(ParticleQueryTest, AHitOnAChildColliderNamesTheBodysObject)
{
    Rigidbody& body = MakeBodyWithBox(Vector3f(0.0f, 0.0f, 0.0f));
    GameObject& child = MakeObject<SphereCollider>(Vector3f(0.0f, 0.0f, 5.0f), "Child", &TransformOf(body));
    RaycastHit hit{};
    hit.collider = &Get<SphereCollider>(child);
    EXPECT_EQ(RaycastInterfaceInstance()->GetHitGameObject(hit), &body.GetGameObject());
}
} // namespace
