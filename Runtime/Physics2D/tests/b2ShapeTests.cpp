#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Runtime/Physics2D/Common/b2SmallBlockAllocator.h"
#include "Runtime/Physics2D/Shapes/b2CapsuleShape.h"
#include "Runtime/Physics2D/Shapes/b2CircleShape.h"
#include "Runtime/Physics2D/Shapes/b2EdgeChain.h"
#include "Runtime/Physics2D/Shapes/b2EdgeShape.h"
#include "Runtime/Physics2D/Shapes/b2PolygonShape.h"
#include "Runtime/Physics2D/tests/b2ShapeTestSupport.h"

using physics2dtests::At;
using physics2dtests::MakeBox;
using physics2dtests::MakePolygon;

namespace
{
b2PolygonShape RoundedBox()
{
    b2PolygonShape box = MakeBox(1.0f, 1.0f);
    box.radius = b2DefaultSkinRadius() + 0.5f;
    return box;
}

struct RayCase
{
    const char* name;
    std::shared_ptr<b2Shape> shape;
    b2Transform2 transform;
    b2RayQuery query;
    bool hits;
    float fraction;
    b2Vector2 normal;
};
} // namespace

TEST(b2Shape, RayCasts)
{
    const auto circle = std::make_shared<b2CircleShape>(b2Vector2(0.0f, 0.0f), 1.0f);
    const auto capsule = std::make_shared<b2CapsuleShape>(b2Vector2(-1.0f, 0.0f), b2Vector2(1.0f, 0.0f), 0.5f);
    const auto box = std::make_shared<b2PolygonShape>(MakeBox(1.0f, 1.0f));
    const auto rounded = std::make_shared<b2PolygonShape>(RoundedBox());
    auto edge = std::make_shared<b2EdgeShape>();
    edge->vertex1 = {-1.0f, 0.0f};
    edge->vertex2 = {1.0f, 0.0f};
    const float discX = std::sqrt(0.25f - 0.04f);

    const RayCase cases[] = {
        {"circle from outside", circle, At(0, 0), {{-3, 0}, {3, 0}, 1}, true, 1.0f / 3.0f, {-1, 0}},
        {"circle from inside", circle, At(0, 0), {{0, 0}, {3, 0}, 1}, false, 0, {}},
        {"circle beyond the maximum fraction", circle, At(0, 0), {{-3, 0}, {3, 0}, 0.3f}, false, 0, {}},
        {"capsule side from above", capsule, At(0, 0), {{0, 2}, {0, -2}, 1}, true, 0.375f, {0, 1}},
        {"capsule side from below", capsule, At(0, 0), {{0, -2}, {0, 2}, 1}, true, 0.375f, {0, -1}},
        {"capsule nearer end disc when the start is within r of the core line",
         capsule,
         At(0, 0),
         {{-3, 0.2f}, {3, 0.2f}, 1},
         true,
         (3.0f - 1.0f - discX) / 6.0f,
         {-discX / 0.5f, 0.4f}},
        {"capsule end disc after the side misses",
         capsule,
         At(0, 0),
         {{1.3f, 2}, {1.3f, -2}, 1},
         true,
         0.4f,
         {0.6f, 0.8f}},
        {"capsule from inside", capsule, At(0, 0), {{0, 0.2f}, {3, 0.2f}, 1}, false, 0, {}},
        {"polygon, parallel to a side and outside it", box, At(0, 0), {{-3, -2}, {3, -2}, 1}, false, 0, {}},
        {"polygon, parallel to two sides and inside them",
         box,
         At(0, 0),
         {{-3, 0}, {3, 0}, 1},
         true,
         1.0f / 3.0f,
         {-1, 0}},
        {"polygon turned and moved", box, At(5, 0, b2Pi / 2), {{0, 0.5f}, {10, 0.5f}, 1}, true, 0.4f, {-1, 0}},
        {"polygon from inside", box, At(0, 0), {{0, 0}, {3, 0}, 1}, false, 0, {}},
        {"rounded polygon at its outline", rounded, At(0, 0), {{-3, 0}, {3, 0}, 1}, true, 0.25f, {-1, 0}},
        {"rounded polygon at a rounded corner",
         rounded,
         At(0, 0),
         {{-3, -3}, {0, 0}, 1},
         true,
         (3.0f - 1.0f - 0.5f / std::sqrt(2.0f)) / 3.0f,
         {-std::sqrt(0.5f), -std::sqrt(0.5f)}},
        {"edge from above", edge, At(0, 0), {{0, 1}, {0, -1}, 1}, true, 0.5f, {0, 1}},
        {"edge from below", edge, At(0, 0), {{0, -1}, {0, 1}, 1}, true, 0.5f, {0, -1}},
        {"edge beyond its end", edge, At(0, 0), {{2, 1}, {2, -1}, 1}, false, 0, {}},
    };
    for (const RayCase& c : cases)
    {
        b2RayHit hit;
        EXPECT_EQ(c.shape->CastRay(&hit, c.query, c.transform, 0), c.hits) << c.name;
        if (!c.hits)
            continue;
        EXPECT_NEAR(hit.fraction, c.fraction, 1e-5f) << c.name;
        EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-5f) << c.name;
        EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-5f) << c.name;
    }
}

TEST(b2Shape, ARoundedPolygonHitAtExactlyTheMaximumFractionCarriesItsSideNormal)
{
    const b2PolygonShape rounded = RoundedBox();
    b2RayQuery query{{-3, 0.25f}, {3, 0.25f}, 1.0f};
    b2RayHit free;
    ASSERT_TRUE(rounded.CastRay(&free, query, At(0, 0), 0));
    query.maxFraction = free.fraction;
    b2RayHit bounded;
    ASSERT_TRUE(rounded.CastRay(&bounded, query, At(0, 0), 0));
    EXPECT_EQ(bounded.fraction, free.fraction);
    EXPECT_EQ(bounded.normal, b2Vector2(-1.0f, 0.0f));
}

TEST(b2Shape, PointTests)
{
    const b2CircleShape circle({1, 0}, 1.0f);
    const b2CapsuleShape capsule({-1, 0}, {1, 0}, 0.5f);
    const b2PolygonShape box = MakeBox(1.0f, 1.0f);
    b2EdgeShape edge;
    edge.vertex1 = {-1, 0};
    edge.vertex2 = {1, 0};

    EXPECT_TRUE(circle.ContainsPoint(At(0, 0), {1.5f, 0.5f}));
    EXPECT_FALSE(circle.ContainsPoint(At(0, 0), {-0.1f, 0}));
    EXPECT_TRUE(circle.ContainsPoint(At(3, 0), {4, 0.9f}));
    EXPECT_TRUE(capsule.ContainsPoint(At(0, 0), {1.3f, 0.3f}));
    EXPECT_FALSE(capsule.ContainsPoint(At(0, 0), {1.4f, 0.4f}));
    EXPECT_FALSE(box.ContainsPoint(At(0, 0, 0.3f), {0.9f, 0.9f}));
    EXPECT_TRUE(box.ContainsPoint(At(0, 0), {1.0f, -1.0f}));
    // The skin adds nothing to the point test.
    EXPECT_FALSE(box.ContainsPoint(At(0, 0), {1.005f, 0}));
    EXPECT_FALSE(edge.ContainsPoint(At(0, 0), {0, 0}));
}

TEST(b2Shape, BoundsIncludeTheRadius)
{
    const b2CircleShape circle({1, 0}, 0.5f);
    const b2CapsuleShape capsule({-1, 0}, {1, 0}, 0.5f);
    const b2PolygonShape box = MakeBox(1.0f, 2.0f);
    b2EdgeShape edge;
    edge.vertex1 = {-1, 0};
    edge.vertex2 = {1, 1};
    const float skin = b2DefaultSkinRadius();

    struct Case
    {
        const b2Shape* shape;
        b2Transform2 transform;
        b2Aabb expected;
    };
    const Case cases[] = {
        {&circle, At(1, 1), {{1.5f, 0.5f}, {2.5f, 1.5f}}},
        {&capsule, At(0, 0, b2Pi / 2), {{-0.5f, -1.5f}, {0.5f, 1.5f}}},
        {&box, At(2, 0), {{1 - skin, -2 - skin}, {3 + skin, 2 + skin}}},
        {&edge, At(0, 0), {{-1 - skin, -skin}, {1 + skin, 1 + skin}}},
    };
    for (const Case& c : cases)
    {
        b2Aabb box;
        c.shape->ComputeBounds(&box, c.transform, 0);
        EXPECT_NEAR(box.lower.x, c.expected.lower.x, 1e-5f) << c.shape->type;
        EXPECT_NEAR(box.lower.y, c.expected.lower.y, 1e-5f) << c.shape->type;
        EXPECT_NEAR(box.upper.x, c.expected.upper.x, 1e-5f) << c.shape->type;
        EXPECT_NEAR(box.upper.y, c.expected.upper.y, 1e-5f) << c.shape->type;
    }
}

TEST(b2Shape, MassOfCirclesPolygonsAndEdges)
{
    b2MassProperties mass;
    b2CircleShape({1, 0}, 2.0f).ComputeMassProperties(&mass, 2.0f);
    EXPECT_NEAR(mass.area, 4 * b2Pi, 1e-4f);
    EXPECT_NEAR(mass.mass, 8 * b2Pi, 1e-4f);
    EXPECT_NEAR(mass.rotationalInertia, 8 * b2Pi * 3, 1e-3f);

    // A 2 x 1 box centred at (3, 1), density 2: inertia about the origin by the parallel axes.
    const b2PolygonShape box = MakeBox(1.0f, 0.5f, {3, 1});
    box.ComputeMassProperties(&mass, 2.0f);
    EXPECT_NEAR(mass.area, 2.0f, 1e-5f);
    EXPECT_NEAR(mass.mass, 4.0f, 1e-5f);
    EXPECT_NEAR(mass.centre.x, 3.0f, 1e-5f);
    EXPECT_NEAR(mass.centre.y, 1.0f, 1e-5f);
    EXPECT_NEAR(mass.rotationalInertia, 4.0f * (4.0f + 1.0f) / 12.0f + 4.0f * 10.0f, 1e-3f);

    b2PolygonShape clockwise = box;
    for (int i = 0; i < 4; i++)
        clockwise.vertices[i] = box.vertices[3 - i];
    b2MassProperties clockwiseMass;
    clockwise.ComputeMassProperties(&clockwiseMass, 2.0f);
    EXPECT_NEAR(clockwiseMass.mass, mass.mass, 1e-5f);

    b2EdgeShape edge;
    edge.vertex1 = {0, 0};
    edge.vertex2 = {2, 2};
    edge.ComputeMassProperties(&mass, 5.0f);
    EXPECT_EQ(mass.mass, 0.0f);
    EXPECT_EQ(mass.rotationalInertia, 0.0f);
    EXPECT_EQ(mass.centre, b2Vector2(1, 1));
}

TEST(b2Shape, ACapsuleWeighsItsWholeStraightPartAndBothEnds)
{
    const b2CapsuleShape capsule({0, 1}, {2, 1}, 0.5f);
    b2MassProperties mass;
    capsule.ComputeMassProperties(&mass, 1.0f);
    EXPECT_NEAR(mass.area, 2.0f + b2Pi * 0.25f, 1e-5f);
    EXPECT_NEAR(mass.mass, 2.785398f, 1e-5f);
    EXPECT_EQ(mass.centre, b2Vector2(1, 1));

    // The area's second moment about the origin, summed over a fine grid of the points it contains.
    double inertia = 0.0;
    const double step = 0.002;
    for (double x = -0.5; x < 2.5; x += step)
        for (double y = 0.5; y < 1.5; y += step)
            if (capsule.ContainsPoint(At(0, 0), {float(x + step / 2), float(y + step / 2)}))
                inertia += step * step * ((x + step / 2) * (x + step / 2) + (y + step / 2) * (y + step / 2));
    EXPECT_NEAR(mass.rotationalInertia, inertia, 2e-3 * inertia);
}

TEST(b2PolygonShape, SetFromPointsBuildsTheCounterClockwiseHull)
{
    // A box turned by 0.3 rad: the first vertex is its rightmost corner.
    b2Vector2 corners[4];
    const b2Rotation turn(0.3f);
    const b2Vector2 local[4] = {{-1, -0.5f}, {1, 0.5f}, {1, -0.5f}, {-1, 0.5f}};
    for (int i = 0; i < 4; i++)
        corners[i] = b2Rotate(turn, local[i]);
    b2PolygonShape box;
    box.SetFromPoints(corners, 4);
    ASSERT_EQ(box.count, 4);
    for (int i = 1; i < 4; i++)
        EXPECT_LT(box.vertices[i].x, box.vertices[0].x);
    for (int i = 0; i < 4; i++)
    {
        const b2Vector2 a = box.vertices[i], b = box.vertices[(i + 1) % 4], c = box.vertices[(i + 2) % 4];
        EXPECT_GT(b2Cross(b - a, c - b), 0.0f);
        EXPECT_NEAR(b2Length(box.normals[i]), 1.0f, 1e-6f);
        EXPECT_NEAR(b2Dot(box.normals[i], b - a), 0.0f, 1e-6f);
        EXPECT_GT(b2Dot(box.normals[i], a - box.centroid), 0.0f);
    }
    EXPECT_NEAR(box.centroid.x, 0.0f, 1e-6f);
    EXPECT_NEAR(box.centroid.y, 0.0f, 1e-6f);
}

TEST(b2PolygonShape, SetFromPointsReadsEightPointsAndWeldsNearOnes)
{
    b2Vector2 points[9];
    for (int i = 0; i < 8; i++)
        points[i] = {std::cos(i * b2Pi / 4), std::sin(i * b2Pi / 4)};
    points[8] = {10, 10};
    b2PolygonShape octagon;
    octagon.SetFromPoints(points, 9);
    EXPECT_EQ(octagon.count, 8);
    for (int i = 0; i < 8; i++)
        EXPECT_LT(octagon.vertices[i].x, 1.5f);

    // (2.001, 0) is within 0.0025 of (2, 0), which came first, though it lies farther right.
    const b2PolygonShape welded = MakePolygon({{0, 0}, {2, 0}, {2.001f, 0}, {1, 1}});
    ASSERT_EQ(welded.count, 3);
    EXPECT_EQ(welded.vertices[0], b2Vector2(2, 0));
}

TEST(b2PolygonShape, FewerThanThreeDistinctPointsGiveTheFallbackBox)
{
    const b2Vector2 expected[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const b2PolygonShape& polygon :
         {MakePolygon({{0, 0}, {5, 5}}), MakePolygon({{3, 3}, {3.001f, 3}, {5, 5}}), MakePolygon({})})
    {
        ASSERT_EQ(polygon.count, 4);
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(polygon.vertices[i], expected[i]);
        EXPECT_EQ(polygon.normals[1], b2Vector2(1, 0));
        EXPECT_EQ(polygon.centroid, b2Vector2(0, 0));
    }
}

TEST(b2PolygonShape, SetAsSegment)
{
    b2PolygonShape segment;
    segment.SetAsSegment({0, 0}, {2, 0});
    EXPECT_EQ(segment.count, 2);
    EXPECT_EQ(segment.centroid, b2Vector2(1, 0));
    EXPECT_EQ(segment.normals[0], b2Vector2(0, -1));
    EXPECT_EQ(segment.normals[1], b2Vector2(0, 1));
}

TEST(b2Shape, DuplicateCopiesIntoABlockOfTheClassSize)
{
    b2SmallBlockAllocator allocator;
    b2PolygonShape box = MakeBox(1.0f, 2.0f, {1, 1});
    box.radius = 0.3f;
    b2Shape* copy = box.Duplicate(&allocator);
    ASSERT_EQ(copy->type, b2ShapeTypePolygon);
    const b2PolygonShape& polygon = static_cast<const b2PolygonShape&>(*copy);
    EXPECT_EQ(polygon.radius, 0.3f);
    EXPECT_EQ(polygon.count, 4);
    EXPECT_EQ(polygon.vertices[2], box.vertices[2]);
    EXPECT_EQ(polygon.centroid, box.centroid);
    copy->~b2Shape();
    allocator.Free(copy, sizeof(b2PolygonShape));
}

TEST(b2EdgeChain, ChildSegmentsTakeTheirNeighboursOrTheGhosts)
{
    const b2Vector2 vertices[4] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}};
    b2EdgeChain chain;
    chain.vertices = vertices;
    chain.vertexCount = 4;
    chain.radius = 0.05f;
    chain.previousGhostVertex = {-1, 1};
    chain.hasPreviousGhost = true;
    chain.nextGhostVertex = {4, 4};
    EXPECT_EQ(chain.ChildCount(), 3);

    b2EdgeShape first, middle, last;
    GetChildSegment(chain, &first, 0);
    GetChildSegment(chain, &middle, 1);
    GetChildSegment(chain, &last, 2);
    EXPECT_EQ(first.vertex0, b2Vector2(-1, 1));
    EXPECT_TRUE(first.hasVertex0);
    EXPECT_EQ(first.vertex3, vertices[2]);
    EXPECT_TRUE(first.hasVertex3);
    EXPECT_EQ(middle.vertex0, vertices[0]);
    EXPECT_EQ(middle.vertex1, vertices[1]);
    EXPECT_EQ(middle.vertex2, vertices[2]);
    EXPECT_EQ(middle.vertex3, vertices[3]);
    EXPECT_EQ(last.vertex0, vertices[1]);
    EXPECT_EQ(last.vertex3, b2Vector2(4, 4));
    EXPECT_FALSE(last.hasVertex3);
    EXPECT_EQ(last.radius, 0.05f);
    EXPECT_EQ(last.type, b2ShapeTypeEdge);
}
