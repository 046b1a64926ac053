#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Physics2D/Collision/b2ContactManifold.h"
#include "Runtime/Physics2D/Shapes/b2CircleShape.h"
#include "Runtime/Physics2D/Shapes/b2EdgeShape.h"
#include "Runtime/Physics2D/Shapes/b2PolygonShape.h"
#include "Runtime/Physics2D/tests/b2ShapeTestSupport.h"

using physics2dtests::At;
using physics2dtests::MakeBox;

namespace
{
b2PolygonShape Capsule(b2Vector2 a, b2Vector2 b, float radius)
{
    b2PolygonShape core;
    core.SetAsSegment(a, b);
    core.radius = radius;
    return core;
}

b2WorldContactManifold World(const b2ContactManifold& manifold, const b2Transform2& xfA, float rA,
                             const b2Transform2& xfB, float rB)
{
    b2WorldContactManifold world;
    BuildWorldManifold(&world, manifold, xfA, rA, xfB, rB);
    return world;
}

b2EdgeShape Edge(b2Vector2 v1, b2Vector2 v2)
{
    b2EdgeShape edge;
    edge.vertex1 = v1;
    edge.vertex2 = v2;
    return edge;
}
} // namespace

TEST(b2ContactManifold, CirclesTouchUpToTheSumOfTheirRadii)
{
    const b2CircleShape a({0, 0}, 1.0f), b({0, 0}, 0.5f);
    b2ContactManifold manifold;
    ManifoldCircleCircle(&manifold, a, At(0, 0), b, At(1.5f, 0));
    ASSERT_EQ(manifold.pointCount, 1);
    EXPECT_EQ(manifold.kind, b2ManifoldCircles);
    const b2WorldContactManifold world = World(manifold, At(0, 0), 1.0f, At(1.5f, 0), 0.5f);
    EXPECT_EQ(world.normal, b2Vector2(1, 0));
    EXPECT_EQ(world.points[0], b2Vector2(1, 0));
    EXPECT_EQ(world.separations[0], 0.0f);

    ManifoldCircleCircle(&manifold, a, At(0, 0), b, At(1.501f, 0));
    EXPECT_EQ(manifold.pointCount, 0);
}

TEST(b2ContactManifold, PolygonAndCircle)
{
    const b2PolygonShape box = MakeBox(1.0f, 1.0f);
    const float skin = box.radius;
    struct Case
    {
        const char* name;
        b2Vector2 centre;
        float radius;
        int points;
        b2Vector2 normal;
        b2Vector2 localPoint;
    };
    const Case cases[] = {
        {"centre inside, nearest the right side", {0.7f, 0.2f}, 0.1f, 1, {1, 0}, {1, 0}},
        {"near the top side", {0.3f, 1.2f}, 0.25f, 1, {0, 1}, {0, 1}},
        {"beyond the top side", {0.3f, 1.3f}, 0.25f, 0, {}, {}},
        {"at a corner", {1.2f, 1.2f}, 0.3f, 1, {std::sqrt(0.5f), std::sqrt(0.5f)}, {1, 1}},
        {"diagonally beyond a corner", {1.3f, 1.3f}, 0.4f - skin, 0, {}, {}},
    };
    for (const Case& c : cases)
    {
        b2ContactManifold manifold;
        ManifoldPolygonCircle(&manifold, box, At(0, 0), b2CircleShape({0, 0}, c.radius), At(c.centre.x, c.centre.y));
        ASSERT_EQ(manifold.pointCount, c.points) << c.name;
        if (c.points == 0)
            continue;
        EXPECT_EQ(manifold.kind, b2ManifoldFaceA) << c.name;
        EXPECT_NEAR(manifold.localNormal.x, c.normal.x, 1e-6f) << c.name;
        EXPECT_NEAR(manifold.localNormal.y, c.normal.y, 1e-6f) << c.name;
        EXPECT_EQ(manifold.localPoint, c.localPoint) << c.name;
    }
}

TEST(b2ContactManifold, EdgeAndCircleLeaveCornersToTheNeighbouringEdge)
{
    b2EdgeShape edge = Edge({0, 0}, {2, 0});
    const b2CircleShape circle({0, 0}, 0.5f);
    b2ContactManifold manifold;
    ManifoldEdgeCircle(&manifold, edge, At(0, 0), circle, At(1, 0.4f));
    ASSERT_EQ(manifold.pointCount, 1);
    EXPECT_EQ(manifold.kind, b2ManifoldFaceA);
    EXPECT_EQ(manifold.localNormal, b2Vector2(0, 1));
    EXPECT_EQ(manifold.points[0].key.kindA, b2FeatureFace);

    ManifoldEdgeCircle(&manifold, edge, At(0, 0), circle, At(2.3f, 0.2f));
    ASSERT_EQ(manifold.pointCount, 1);
    EXPECT_EQ(manifold.kind, b2ManifoldCircles);
    EXPECT_EQ(manifold.localPoint, b2Vector2(2, 0));
    EXPECT_EQ(manifold.points[0].key.indexA, 1);

    // Past vertex 2 towards a next edge that continues the line, the next edge owns the circle.
    edge.vertex3 = {4, 0};
    edge.hasVertex3 = true;
    ManifoldEdgeCircle(&manifold, edge, At(0, 0), circle, At(2.3f, 0.2f));
    EXPECT_EQ(manifold.pointCount, 0);
    edge.vertex0 = {-2, 0};
    edge.hasVertex0 = true;
    ManifoldEdgeCircle(&manifold, edge, At(0, 0), circle, At(-0.3f, 0.2f));
    EXPECT_EQ(manifold.pointCount, 0);
}

TEST(b2ContactManifold, BoxOnBox)
{
    const b2PolygonShape ground = MakeBox(2.0f, 0.5f);
    const b2PolygonShape box = MakeBox(0.5f, 0.5f);
    b2ContactManifold manifold;

    ManifoldPolygonPolygon(&manifold, ground, At(0, 0), box, At(0.3f, 0.99f));
    ASSERT_EQ(manifold.pointCount, 2);
    EXPECT_EQ(manifold.kind, b2ManifoldFaceA);
    b2WorldContactManifold world = World(manifold, At(0, 0), ground.radius, At(0.3f, 0.99f), box.radius);
    EXPECT_NEAR(world.normal.y, 1.0f, 1e-6f);
    for (int i = 0; i < 2; i++)
    {
        EXPECT_NEAR(world.separations[i], -0.01f - 2 * box.radius, 1e-5f);
        EXPECT_NEAR(std::fabs(world.points[i].x - 0.3f), 0.5f, 1e-5f);
    }
    EXPECT_NE(manifold.points[0].key.Word(), manifold.points[1].key.Word());

    // Hanging over the ground's end: the incident side is clipped at the end (widened by the radii).
    ManifoldPolygonPolygon(&manifold, ground, At(0, 0), box, At(2.4f, 0.99f));
    ASSERT_EQ(manifold.pointCount, 2);
    world = World(manifold, At(0, 0), ground.radius, At(2.4f, 0.99f), box.radius);
    EXPECT_NEAR(std::fmax(world.points[0].x, world.points[1].x), 2.0f + 2 * box.radius, 1e-5f);

    // Turned 45 degrees, one corner down into the ground.
    ManifoldPolygonPolygon(&manifold, ground, At(0, 0), box, At(0, 0.5f + std::sqrt(0.5f) - 0.02f, b2Pi / 4));
    ASSERT_EQ(manifold.pointCount, 1);
    world = World(manifold, At(0, 0), ground.radius, At(0, 0.5f + std::sqrt(0.5f) - 0.02f, b2Pi / 4), box.radius);
    EXPECT_NEAR(world.points[0].x, 0.0f, 1e-5f);

    ManifoldPolygonPolygon(&manifold, ground, At(0, 0), box, At(0.3f, 1.03f));
    EXPECT_EQ(manifold.pointCount, 0);
}

TEST(b2ContactManifold, FaceBKeysNameAsFeaturesFirst)
{
    // A turned box's corner pokes into the ground's underside: the ground (B) holds the reference side.
    const b2PolygonShape box = MakeBox(0.5f, 0.5f);
    const b2PolygonShape ground = MakeBox(2.0f, 0.5f);
    const b2Transform2 xfBox = At(0, 0, b2Pi / 4);
    const b2Transform2 xfGround = At(0.1f, std::sqrt(0.5f) - 0.02f + 0.5f);
    b2ContactManifold faceB, faceA;
    ManifoldPolygonPolygon(&faceB, box, xfBox, ground, xfGround);
    ManifoldPolygonPolygon(&faceA, ground, xfGround, box, xfBox);
    ASSERT_EQ(faceB.kind, b2ManifoldFaceB);
    ASSERT_EQ(faceA.kind, b2ManifoldFaceA);
    ASSERT_EQ(faceB.pointCount, faceA.pointCount);
    ASSERT_GT(faceB.pointCount, 0);
    for (int i = 0; i < faceB.pointCount; i++)
        EXPECT_EQ(faceB.points[i].key.Word(), faceA.points[i].key.Swapped().Word());
}

TEST(b2ContactManifold, Capsules)
{
    const b2PolygonShape a = Capsule({-1, 0}, {1, 0}, 0.25f);
    b2ContactManifold manifold;

    // Side by side: two face points.
    ManifoldRoundedPolygons(&manifold, a, At(0, 0), Capsule({-1, 0}, {1, 0}, 0.25f), At(0.5f, 0.45f));
    ASSERT_EQ(manifold.pointCount, 2);
    EXPECT_NE(manifold.kind, b2ManifoldCircles);
    b2WorldContactManifold world = World(manifold, At(0, 0), 0.25f, At(0.5f, 0.45f), 0.25f);
    EXPECT_NEAR(std::fabs(world.normal.y), 1.0f, 1e-6f);
    EXPECT_NEAR(world.separations[0], -0.05f, 1e-5f);

    // End to end: one circle-like point between the nearest core ends.
    ManifoldRoundedPolygons(&manifold, a, At(0, 0), Capsule({-1, 0}, {1, 0}, 0.25f), At(2.45f, 0));
    ASSERT_EQ(manifold.pointCount, 1);
    EXPECT_EQ(manifold.kind, b2ManifoldCircles);
    EXPECT_EQ(manifold.localPoint, b2Vector2(1, 0));
    EXPECT_EQ(manifold.points[0].localPoint, b2Vector2(-1, 0));
    world = World(manifold, At(0, 0), 0.25f, At(2.45f, 0), 0.25f);
    EXPECT_EQ(world.normal, b2Vector2(1, 0));
    EXPECT_NEAR(world.points[0].x, 1.225f, 1e-5f);
    EXPECT_NEAR(world.separations[0], -0.05f, 1e-5f);

    ManifoldRoundedPolygons(&manifold, a, At(0, 0), Capsule({-1, 0}, {1, 0}, 0.25f), At(2.51f, 0));
    EXPECT_EQ(manifold.pointCount, 0);

    // A capsule's end against a box's corner meets as two discs.
    const b2PolygonShape box = MakeBox(1.0f, 1.0f);
    ManifoldRoundedPolygons(&manifold, box, At(0, 0), Capsule({0, 0}, {1, 1}, 0.25f), At(1.1f, 1.1f));
    ASSERT_EQ(manifold.pointCount, 1);
    EXPECT_EQ(manifold.kind, b2ManifoldCircles);
    EXPECT_EQ(manifold.localPoint, b2Vector2(1, 1));
    EXPECT_EQ(manifold.points[0].localPoint, b2Vector2(0, 0));
}

TEST(b2ContactManifold, APolygonSlidingOverAChainJointIsNotPushedSideways)
{
    // Edges run right to left so their front faces up; the box, sunk 0.2 into the ground, overhangs
    // the joint at (0, 0) by 0.05.
    const b2PolygonShape box = MakeBox(0.5f, 0.5f);
    const b2Transform2 xfBox = At(-0.45f, 0.3f);
    b2EdgeShape lone = Edge({2, 0}, {0, 0});
    b2EdgeShape inChain = lone;
    inChain.vertex0 = {4, 0};
    inChain.vertex3 = {-2, 0};
    inChain.hasVertex0 = true;
    inChain.hasVertex3 = true;

    b2ContactManifold manifold;
    ManifoldEdgePolygon(&manifold, inChain, At(0, 0), box, xfBox);
    ASSERT_GT(manifold.pointCount, 0);
    b2WorldContactManifold world = World(manifold, At(0, 0), inChain.radius, xfBox, box.radius);
    EXPECT_NEAR(world.normal.x, 0.0f, 1e-6f);
    EXPECT_NEAR(world.normal.y, 1.0f, 1e-6f);

    ManifoldEdgePolygon(&manifold, lone, At(0, 0), box, xfBox);
    ASSERT_GT(manifold.pointCount, 0);
    EXPECT_EQ(manifold.kind, b2ManifoldFaceB);
    world = World(manifold, At(0, 0), lone.radius, xfBox, box.radius);
    EXPECT_NEAR(world.normal.x, -1.0f, 1e-6f);
}

TEST(b2ContactManifold, TheEdgeAxisWinsUnlessThePolygonAxisIsClearlyLarger)
{
    // Edge separation -0.2; the box's right side gives -(x + 0.5). The polygon axis needs more than
    // 0.98 * -0.2 + 0.001 = -0.195.
    const b2EdgeShape edge = Edge({2, 0}, {0, 0});
    const b2PolygonShape box = MakeBox(0.5f, 0.5f);
    struct Case
    {
        float x;
        b2ManifoldKind kind;
    };
    for (const Case c : {Case{-0.302f, b2ManifoldFaceA}, Case{-0.31f, b2ManifoldFaceB}})
    {
        b2ContactManifold manifold;
        ManifoldEdgePolygon(&manifold, edge, At(0, 0), box, At(c.x, 0.3f));
        ASSERT_GT(manifold.pointCount, 0) << c.x;
        EXPECT_EQ(manifold.kind, c.kind) << c.x;
    }
}

TEST(b2ContactManifold, ClipSegmentBySide)
{
    b2ClippedVertex in[2];
    in[0].point = {-1, 0};
    in[0].key.indexB = 3;
    in[1].point = {1, 0};
    b2ClippedVertex out[2];
    ASSERT_EQ(ClipSegmentBySide(out, in, {1, 0}, 0.5f, 7), 2);
    EXPECT_EQ(out[0].point, b2Vector2(-1, 0));
    EXPECT_EQ(out[1].point, b2Vector2(0.5f, 0));
    EXPECT_EQ(out[1].key.indexA, 7);
    EXPECT_EQ(out[1].key.indexB, 3);
    EXPECT_EQ(out[1].key.kindA, b2FeatureVertex);
    EXPECT_EQ(out[1].key.kindB, b2FeatureFace);
    EXPECT_EQ(ClipSegmentBySide(out, in, {1, 0}, -2.0f, 0), 0);
    EXPECT_EQ(ClipSegmentBySide(out, in, {1, 0}, 2.0f, 0), 2);
}
