#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/Physics2D/Components/Physics2DQueries.h"
#include "Runtime/Physics2D/Components/Physics2DWorldState.h"
#include "Runtime/Physics2D/Components/tests/Physics2DSceneTest.h"

namespace
{
constexpr int32_t kAllLayers = -1;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// The polygon's skin and the time of impact's tolerance leave a cast a little short of the face.
constexpr float kSkin = 0.02f;

class Physics2DServicesTest : public Physics2DSceneTest
{
protected:
    // A unit box at the origin without a body.
    BoxCollider2D& AddGroundBox(const Vector3f& position = Vector3f(0.0f, 0.0f, 0.0f))
    {
        return Add<BoxCollider2D>(AddObject(position));
    }

    static int32_t Cast(const Vector2f& start, const Vector2f& direction, float radius, float distance,
                        RaycastHit2D& hit)
    {
        return CircleCast2D(start, direction, kAllLayers, nullptr, 0, &hit, 1, radius, distance, -kInfinity, kInfinity);
    }

    static ParticleCollisionQueryGroup Group(int32_t firstIndex)
    {
        ParticleCollisionQueryGroup group = {};
        for (int lane = 0; lane < 4; lane++)
        {
            group.index[lane] = firstIndex + lane;
            group.radius[lane] = 0.1f;
        }
        return group;
    }

    static void SetLane(ParticleCollisionQueryGroup& group, int lane, const Vector3f& from, const Vector3f& to)
    {
        group.startX[lane] = from.x;
        group.startY[lane] = from.y;
        group.startZ[lane] = from.z;
        group.endX[lane] = to.x;
        group.endY[lane] = to.y;
        group.endZ[lane] = to.z;
    }
};

TEST_F(Physics2DServicesTest, ACircleCastStopsAtTheFaceWithTheNormalTowardsTheCircle)
{
    BoxCollider2D& box = AddGroundBox();
    RaycastHit2D hit;
    ASSERT_EQ(Cast(Vector2f(-5.0f, 0.0f), Vector2f(2.0f, 0.0f), 0.5f, 10.0f, hit), 1);
    EXPECT_EQ(hit.collider, &box);
    EXPECT_NEAR(hit.centroid.x, -1.0f, kSkin);
    EXPECT_NEAR(hit.centroid.y, 0.0f, 1e-5f);
    EXPECT_NEAR(hit.point.x, -0.5f, kSkin);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 4.0f, kSkin);
    EXPECT_NEAR(hit.fraction, 0.4f, kSkin / 10.0f);

    // Over an infinite distance the fraction is the distance along the cast.
    ASSERT_EQ(Cast(Vector2f(-5.0f, 0.0f), Vector2f(1.0f, 0.0f), 0.5f, kInfinity, hit), 1);
    EXPECT_NEAR(hit.fraction, hit.distance, 0.01f);

    EXPECT_EQ(Cast(Vector2f(-5.0f, 0.0f), Vector2f(1.0f, 0.0f), 0.0001f, 10.0f, hit), 0) << "too small a circle";
    EXPECT_EQ(CircleCast2D(Vector2f(-5.0f, 0.0f), Vector2f(1.0f, 0.0f), kAllLayers, nullptr, 0, &hit, 0, 0.5f, 10.0f,
                           -kInfinity, kInfinity),
              0)
        << "no room for a hit";
    EXPECT_EQ(Cast(Vector2f(-5.0f, 3.0f), Vector2f(1.0f, 0.0f), 0.5f, 10.0f, hit), 0) << "passing above";
}

// The cast's time of impact stops 0.015 inside the two skins, so a circle 0.495 from the face starts in
// touch: it keeps its hit at fraction 0 while queries may start inside colliders, and overlaps the box's
// skin otherwise.
TEST_F(Physics2DServicesTest, ACircleCastStartingInTouchKeepsItsHitAtFractionZero)
{
    AddGroundBox();
    RaycastHit2D hit;
    ASSERT_EQ(Cast(Vector2f(-0.995f, 0.0f), Vector2f(1.0f, 0.0f), 0.5f, 3.0f, hit), 1);
    EXPECT_NEAR(hit.fraction, 0.0f, 1e-5f);
    EXPECT_EQ(Cast(Vector2f(-0.7f, 0.0f), Vector2f(1.0f, 0.0f), 0.5f, 3.0f, hit), 1) << "overlapping at the start";
    EXPECT_NEAR(hit.fraction, 0.0f, 1e-5f);

    m_Settings->SetQueriesStartInColliders(false);
    EXPECT_EQ(Cast(Vector2f(-0.995f, 0.0f), Vector2f(1.0f, 0.0f), 0.5f, 3.0f, hit), 0);
    EXPECT_EQ(Cast(Vector2f(-0.7f, 0.0f), Vector2f(1.0f, 0.0f), 0.5f, 3.0f, hit), 0);
    ASSERT_EQ(Cast(Vector2f(-1.2f, 0.0f), Vector2f(1.0f, 0.0f), 0.5f, 3.0f, hit), 1) << "apart at the start";
    EXPECT_NEAR(hit.distance, 0.205f, 0.005f);
}

TEST_F(Physics2DServicesTest, ACircleCastCanPassThroughTheWholeBodyOfTheColliderToIgnore)
{
    Rigidbody2D& body = AddBody(Vector3f(0.0f, 0.0f, 0.0f), kRigidbodyType2DStatic);
    BoxCollider2D& near = Add<BoxCollider2D>(body.GetGameObject());
    GameObject& part = AddObject(Vector3f(3.0f, 0.0f, 0.0f), &TransformOf(body));
    BoxCollider2D& far = Add<BoxCollider2D>(part);
    RaycastHit2D hits[2];
    EXPECT_EQ(CircleCast2D(Vector2f(-5.0f, 0.0f), Vector2f(1.0f, 0.0f), kAllLayers, &near, 0, hits, 2, 0.25f, 20.0f,
                           -kInfinity, kInfinity),
              1);
    EXPECT_EQ(hits[0].collider, &far);
    EXPECT_EQ(CircleCast2D(Vector2f(-5.0f, 0.0f), Vector2f(1.0f, 0.0f), kAllLayers, &near, kCircleCastIgnoreWholeBody,
                           hits, 2, 0.25f, 20.0f, -kInfinity, kInfinity),
              0);
}

TEST_F(Physics2DServicesTest, ParticlesPastTheCountOrNotMovingCastAsTheLanesSay)
{
    Rigidbody2D& body = AddBody(Vector3f(0.0f, 0.0f, 0.0f), kRigidbodyType2DStatic);
    GameObject& child = AddObject(Vector3f(0.0f, 0.0f, 0.0f), &TransformOf(body));
    BoxCollider2D& box = Add<BoxCollider2D>(child);

    ParticleCollisionQueryGroup group = Group(0);
    SetLane(group, 0, Vector3f(-3.0f, 0.0f, 4.0f), Vector3f(0.0f, 0.0f, 4.0f));
    // A lane past the last particle, on the same path.
    SetLane(group, 1, Vector3f(-3.0f, 0.0f, 4.0f), Vector3f(0.0f, 0.0f, 4.0f));
    group.index[1] = 3;
    // Moving 0.002: cast without a direction, from inside the box.
    SetLane(group, 2, Vector3f(0.3f, 0.0f, 1.0f), Vector3f(0.302f, 0.0f, 1.0f));
    group.index[2] = 2;
    dynamic_array<ParticleCollisionHit> hits(kMemTempAlloc);
    GetPhysics2DManager().CastParticleGroups(&group, 3, hits, kAllLayers);

    ASSERT_EQ(hits.size(), 2u);
    const ParticleCollisionHit& moving = hits[0];
    EXPECT_EQ(moving.particleIndex, 0);
    EXPECT_EQ(moving.start, Vector3f(-3.0f, 0.0f, 4.0f));
    EXPECT_EQ(moving.direction, Vector3f(1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(moving.normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(moving.position.x, -0.6f, kSkin);
    EXPECT_FLOAT_EQ(moving.position.z, 4.0f);
    EXPECT_EQ(moving.colliderInstanceID, box.GetInstanceID());
    EXPECT_EQ(moving.bodyInstanceID, body.GetInstanceID()) << "the parent's body";
    EXPECT_EQ(hits[1].particleIndex, 2);
    EXPECT_EQ(hits[1].direction, Vector3f(0.0f, 0.0f, 0.0f));
}

TEST_F(Physics2DServicesTest, TheTriggerTestMarksLanesInsideOrCrossingIncludingThosePastTheCount)
{
    BoxCollider2D& box = AddGroundBox();
    ParticleTriggerQueryGroup group = {};
    const float lanes[4][4] = {{0.2f, 0.2f, 0.2f, 0.2f},   // inside
                               {-3.0f, 0.0f, 3.0f, 0.0f},  // through
                               {-3.0f, 2.0f, 3.0f, 2.0f},  // above
                               {0.0f, -3.0f, 0.0f, 3.0f}}; // past the count, through
    for (int lane = 0; lane < 4; lane++)
    {
        group.index[lane] = lane;
        group.previousX[lane] = lanes[lane][0];
        group.previousY[lane] = lanes[lane][1];
        group.currentX[lane] = lanes[lane][2];
        group.currentY[lane] = lanes[lane][3];
    }
    group.result[2] = 1;
    Object* colliders[] = {&box};
    GetPhysics2DManager().TestParticleGroupsInColliders(&group, 1, colliders, 1);
    EXPECT_EQ(group.result[0], 1);
    EXPECT_EQ(group.result[1], 1);
    EXPECT_EQ(group.result[2], 1) << "a set word is never cleared";
    EXPECT_EQ(group.result[3], 1);
    group.result[2] = 0;
    GetPhysics2DManager().TestParticleGroupsInColliders(&group, 1, colliders, 1);
    EXPECT_EQ(group.result[2], 0);
}

TEST_F(Physics2DServicesTest, ColliderIdsResolveToTheFirstColliderOfLoadedComponentsObjects)
{
    BoxCollider2D& box = AddGroundBox();
    GameObject& bare = AddObject(Vector3f(5.0f, 0.0f, 0.0f));
    BoxCollider2D& gone = AddGroundBox(Vector3f(9.0f, 0.0f, 0.0f));
    const int32_t goneID = gone.GetInstanceID();
    DestroyObjectChecked(&gone, true);
    const int32_t ids[] = {TransformOf(box).GetInstanceID(), goneID, TransformOf(bare).GetInstanceID(),
                           box.GetInstanceID()};
    Object* colliders[4] = {};
    EXPECT_EQ(GetPhysics2DManager().ResolveColliderIds(ids, colliders, 4), 2);
    EXPECT_EQ(colliders[0], &box);
    EXPECT_EQ(colliders[1], &box);
}

TEST_F(Physics2DServicesTest, PickingThroughAChildsColliderNamesTheBodysObject)
{
    Rigidbody2D& body = AddBody(Vector3f(0.0f, 0.0f, 5.0f), kRigidbodyType2DKinematic);
    GameObject& child = AddObject(Vector3f(2.0f, 0.0f, 5.0f), &TransformOf(body));
    Add<BoxCollider2D>(child);
    RaycastHit2D hit;
    ASSERT_TRUE(GetPhysics2DManager().RaycastFirstCollider(Ray(Vector3f(2.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 1.0f)),
                                                           kAllLayers, hit, kInfinity));
    EXPECT_EQ(GetPhysics2DManager().GetHitGameObject(hit), &body.GetGameObject());
    hit.collider = nullptr;
    EXPECT_EQ(GetPhysics2DManager().GetHitGameObject(hit), nullptr);
}

TEST_F(Physics2DServicesTest, AStaticBodyInheritsNoVelocityAndAMovingOneItsVelocityBeforeTheMove)
{
    Rigidbody2D& fixed = AddBody(Vector3f(0.0f, 0.0f, 0.0f), kRigidbodyType2DStatic);
    fixed.GetBody()->linearVelocity = b2Vector2(3.0f, 3.0f);
    EXPECT_EQ(GetPhysics2DManager().GetBodyVelocity(fixed), Vector2f(0.0f, 0.0f));
    EXPECT_FALSE(GetPhysics2DManager().IsBodyKinematic(fixed));

    Rigidbody2D& moving = AddBody(Vector3f(5.0f, 0.0f, 0.0f), kRigidbodyType2DKinematic);
    moving.GetBody()->linearVelocity = b2Vector2(1.0f, 2.0f);
    moving.MovePosition(Vector2f(6.0f, 0.0f));
    EXPECT_EQ(GetPhysics2DManager().GetBodyVelocity(moving), Vector2f(1.0f, 2.0f));
    EXPECT_TRUE(GetPhysics2DManager().IsBodyKinematic(moving));
}
} // namespace
